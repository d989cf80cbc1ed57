#pragma once
#include "database/editor/panels/shared/kept_record_page.h"
#include "database/editor/panels/shared/record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

#include <cstdint>
#include <vector>

class NATION;
class TABLE;

// NATION_COEFFICIENTS_PANEL ('ntcp', layout "nation coefficients"): a
// nation's ranking points 'fifa' and, for a nation of the continent of
// unique id 3 only, its coefficients of the last seasons in the box
// 'uebo': the table 'prvc' shows their total (never typed) and one row per
// season, the most recent last ("Coefficient 2004/2005" for the last of
// five). A coefficient typed (0 to 50) stores the nation's whole list as
// one undoable edit, so one undo gives back every season; a cell emptied or
// holding no number stores nothing.
class NATION_COEFFICIENTS_PANEL : public KEPT_RECORD_PAGE {
public:
    static constexpr int32_t COEFFICIENT_CONTINENT_ID = 3;
    static constexpr double HIGHEST_COEFFICIENT = 50.0;
    static constexpr uint32_t COEFFICIENT_CHANGED = four_char_code("uefa");
    static constexpr uint32_t RANKING_POINTS = four_char_code("fifa");
    // The rows of the total and of the first season.
    static constexpr int32_t TOTAL_ROW = 0;
    static constexpr int32_t FIRST_SEASON_ROW = 2;

    TQ_PAGE_CLASS_WITH_LAYOUT(NATION_COEFFICIENTS_PANEL)

    // Null keeps what the page shows.
    bool set_record(const TYPED_VALUE& record) override;
    bool on_widget_message(uint32_t widget_id, EVENT& event) override;

    NATION* get_nation();
    TABLE* get_table();
    const std::vector<double>& get_coefficients() const { return coefficients; }
    // Stores the text as the season's coefficient; false, and nothing
    // stored, for a text that is no number from 0 to 50 or a season the
    // nation lacks.
    bool set_coefficient(int32_t season, const STRING& text);

protected:
    // 'fifa' and 'uefa'.
    bool is_own_event(uint32_t id) const override;

private:
    DATABASE_RECORD* kept_record() override;
    bool set_ranking_points(const STRING& text);
    bool refresh_ranking_points();
    void refresh_box();
    void refresh_total(TABLE& table);
    void fill_seasons(TABLE& table);

    PAGE_RECORD nation;
    CACHED_CHILD table;
    CACHED_CHILD ranking_points;
    CACHED_CHILD box;
    // The nation's coefficients, oldest first, read at every set_record.
    std::vector<double> coefficients;
};

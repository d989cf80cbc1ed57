#pragma once
#include "database/code/records/listed_record.h"
#include "database/code/records/stored_fields.h"
#include "tqos/text/string.h"

#include <cstdint>

// One season of a weather pattern: the day of the year it starts and the
// likelihood of each kind of wind, rain and temperature.
struct WEATHER_SEASON {
    static constexpr int32_t CHANCE_COUNT = 17;

    int16_t sday = 0;
    // Wind.
    uint8_t calm = 0;
    uint8_t breezy = 0;
    uint8_t gusty = 0;
    uint8_t strong = 0;
    uint8_t gale = 0;
    // Rain.
    uint8_t dry = 0;
    uint8_t wet = 0;
    uint8_t drizzle = 0;
    uint8_t showers = 0;
    uint8_t downpour = 0;
    // Temperature.
    uint8_t freezing = 0;
    uint8_t cold = 0;
    uint8_t mild = 0;
    uint8_t fine = 0;
    uint8_t warm = 0;
    uint8_t hot = 0;
    uint8_t very_hot = 0;

    // The likelihoods in stream order, calm first; null outside 0-16.
    uint8_t* get_chance(int32_t index);
    const uint8_t* get_chance(int32_t index) const;

    // The start day, then the likelihoods in stream order.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        if (!fields(sday))
            return false;
        for (int32_t i = 0; i < CHANCE_COUNT; ++i)
            if (!fields(*get_chance(i)))
                return false;
        return true;
    }
};

// WEATHER: a climate pattern of four seasons. Cities point to one. Record
// type 27 (not sent in messages).
//
// Body (after the class byte; both files, every version): name (text),
// three kept bytes, then per season its start day (i16) and the seventeen
// likelihood bytes, then the base fields.
class WEATHER : public LISTED_RECORD<WEATHER> {
public:
    static constexpr const char* KIND_NAME = "weather";
    static constexpr int32_t SEASON_COUNT = 4;
    // The start days a pattern without usable ones is given.
    static constexpr int16_t DEFAULT_START_DAYS[SEASON_COUNT] = { 55, 145, 230, 300 };

    // Once read, checks the start days.
    void finish_reading(const RECORD_READER&) { check_start_days(); }
    // The stored fields of the body, in file order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    // The name whatever the option. Rendered with gender 0.
    bool get_name_text(STRING& out, const char* option) const override;

    // Gives the default start days to a pattern whose four seasons all
    // start on the same day (no season ever changes); any other set of
    // start days is kept.
    void check_start_days();
    // Whether a reading keeps the season's start day as `day`: not when
    // the three other seasons all start on that day too.
    bool keeps_start_day(int32_t season, int16_t day) const;

    const STRING& get_name() const { return name; }
    void set_name(const STRING& new_name) { name = new_name; }
    // Season 0-3; null for any other.
    WEATHER_SEASON* get_season(int32_t index);
    const WEATHER_SEASON* get_season(int32_t index) const;
    uint8_t get_preserved_byte(int32_t index) const;

private:
    STRING name;
    WEATHER_SEASON seasons[SEASON_COUNT];
    uint8_t preserved_bytes[3] = { 0, 0, 0 };
};
extern template class LISTED_RECORD<WEATHER>;

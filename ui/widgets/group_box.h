#pragma once
#include "ui/widgets/container.h"

// GROUP_BOX ('gbox'): a container that groups widgets without drawing
// anything; the container a description's "container" element makes when
// it names no class of its own. PLAIN_BOX and TITLED_BOX stand on it.
class GROUP_BOX : public CONTAINER {
public:
    ~GROUP_BOX() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
};

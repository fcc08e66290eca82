#pragma once

#include <QString>

namespace ui {

// One column of a data grid, as the screen defines it.
struct GridColumn {
    QString field;
    QString caption;
    bool checkBox = false;   // shows a yes/no field as a check box
    bool canFilter = true;   // offers the filter-by-value drop-down
    bool canGroup = true;    // may be dragged into the group box
    bool visible = true;
};

}  // namespace ui

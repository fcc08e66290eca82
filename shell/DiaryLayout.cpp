/*
 * Turns a window size into the diary's part sizes by fixed offsets, and a list height into a count
 * of note panels.
 */
#include "DiaryLayout.h"

#include <algorithm>

namespace shell {

int visibleNoteCount(int listHeight)
{
    const int whole = std::max(listHeight, 0) / NotePanelHeight;
    const int twiceRest = 2 * (std::max(listHeight, 0) % NotePanelHeight);
    int rounded = whole;
    // Worked: height 240 gives whole 2 and twiceRest 96, a tie with an even count, so it stays 2;
    // height 336 gives whole 3 and the same tie, so it rounds up to 4.
    if (twiceRest > NotePanelHeight || (twiceRest == NotePanelHeight && whole % 2 == 1))
        ++rounded;
    return std::clamp(rounded, 1, 100);
}

DiaryGeometry diaryGeometry(const QSize &window)
{
    const int w = window.width();
    const int h = window.height();
    // For an 800 by 600 window: page 570x529, list 540x450, note text 505 wide, buttons at 465,
    // and 450 rounds to 5 panels.
    return {QSize(w - 230, h - 71), QSize(w - 260, h - 150), w - 295, h - 135,
            visibleNoteCount(h - 150)};
}

}  // namespace shell

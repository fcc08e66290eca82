#pragma once

#include <QSize>

namespace shell {

// Where the diary's parts go for a window of a given size. Sizes may come out negative for a
// very small window; whoever applies them treats those as 0.
struct DiaryGeometry {
    QSize page;         // the "Diary" page
    QSize list;         // the list of note panels
    int noteTextWidth;  // the text of one note
    int buttonsTop;     // the "Edit", "New", "Delete" row, within the page
    int visibleNotes;   // note panels shown at once
};

inline constexpr int NotePanelHeight = 96;

// The list height divided by the panel height, rounded to the nearest whole number with
// halves to the even one, kept between 1 and 100.
int visibleNoteCount(int listHeight);

DiaryGeometry diaryGeometry(const QSize &window);

}  // namespace shell

/*
 * Builds a one-column bar of foldable groups. Each group is a checkable header button above a body
 * widget, and the body's layout receives every entry added until the next group. Groups and
 * entries are kept in m_groups in the order added, so lookups by name scan them in that order and
 * return the first match. captionEntries hands out each header followed by its entries, group by
 * group. Entry clicks come back out as triggered with the entry's name, so the owner dispatches on
 * names rather than on buttons.
 */
#include "NavigationBar.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace app {

namespace {

// The buttons carry no object names: the bar names their caption entries itself, and a named
// button would be walked a second time by the caption translation.
QToolButton *makeButton(const QString &caption, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(caption);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

void addCaption(QList<i18n::CaptionEntry> &out, const QString &name, QToolButton *button)
{
    // The setter captures the button pointer, so an entry must be applied while its button still
    // exists; the name "dxNavBar1Users" gives the key "dxNavBar1Users_Caption".
    out.append({name + QStringLiteral("_Caption"), button->text(),
                [button](const QString &text) { button->setText(text); }});
}

}  // namespace

NavigationBar::NavigationBar(const QString &name, QWidget *parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(name);
    setAccessibleName(QStringLiteral("Navigation Bar"));
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_layout->setSpacing(2);
    // The stretch must stay the last item so the groups pack at the top; addGroup inserts before
    // it.
    m_layout->addStretch(1);
    setMinimumWidth(180);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral(
        "QToolButton { text-align: left; padding: 4px 8px; }"
        "QToolButton[navigationGroup=\"true\"] { font-weight: bold;"
        " border: 1px solid palette(mid); background: palette(button); }"));
}

void NavigationBar::addGroup(const QString &name, const QString &caption)
{
    QToolButton *header = makeButton(caption, this);
    header->setProperty("navigationGroup", true);
    header->setCheckable(true);
    // A group starts unfolded: the header is checked, and toggled drives the body's visibility, so
    // unchecking hides the entries.
    header->setChecked(true);
    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(8, 0, 0, 6);
    layout->setSpacing(0);
    connect(header, &QToolButton::toggled, body, &QWidget::setVisible);
    // With the stretch last, count() - 1 is its index; e.g. one group already gives header, body,
    // stretch, so count is 3, the new header goes to 2 and its body to 3, and the stretch moves to
    // 4.
    const int at = m_layout->count() - 1;  // before the closing stretch
    m_layout->insertWidget(at, header);
    m_layout->insertWidget(at + 1, body);
    m_groups.append({{name, header}, body, layout, {}});
}

QToolButton *NavigationBar::addEntry(const QString &name, const QString &caption)
{
    // An entry always joins the most recently added group, so addGroup must be called before the
    // first addEntry.
    Q_ASSERT(!m_groups.isEmpty());
    Group &group = m_groups.last();
    QToolButton *button = makeButton(caption, group.body);
    group.layout->addWidget(button);
    group.entries.append({name, button});
    // The name is captured by value, so the signal carries it even after the caller's string is
    // gone.
    connect(button, &QToolButton::clicked, this, [this, name] { emit triggered(name); });
    return button;
}

QToolButton *NavigationBar::entry(const QString &name) const
{
    for (const Group &group : m_groups) {
        for (const Item &item : group.entries) {
            if (item.name == name)
                return item.button;
        }
    }
    return nullptr;
}

QToolButton *NavigationBar::group(const QString &name) const
{
    for (const Group &group : m_groups) {
        if (group.header.name == name)
            return group.header.button;
    }
    return nullptr;
}

QStringList NavigationBar::groupNames() const
{
    QStringList names;
    for (const Group &group : m_groups)
        names << group.header.name;
    return names;
}

QStringList NavigationBar::entryNames(const QString &groupName) const
{
    QStringList names;
    for (const Group &group : m_groups) {
        // Every group with a matching name contributes, so duplicate group names give all their
        // entries in order.
        if (group.header.name != groupName)
            continue;
        for (const Item &item : group.entries)
            names << item.name;
    }
    return names;
}

void NavigationBar::captionEntries(QList<i18n::CaptionEntry> &out)
{
    for (const Group &group : m_groups) {
        addCaption(out, group.header.name, group.header.button);
        for (const Item &item : group.entries)
            addCaption(out, item.name, item.button);
    }
}

}  // namespace app

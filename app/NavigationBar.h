#pragma once

#include "CaptionProvider.h"

#include <QList>
#include <QWidget>

class QToolButton;
class QVBoxLayout;

namespace app {

// The main window's navigation bar: groups of command entries in one column; a click on a
// group's header folds its entries away or back. Entries and groups are known by stable names
// ("dxNavBar1Users"), which are also their caption entries in the language files.
class NavigationBar final : public QWidget, public i18n::CaptionProvider {
    Q_OBJECT
public:
    explicit NavigationBar(const QString &name, QWidget *parent = nullptr);

    // A new group; the entries added after it belong to it.
    void addGroup(const QString &name, const QString &caption);
    QToolButton *addEntry(const QString &name, const QString &caption);

    QToolButton *entry(const QString &name) const;  // nullptr when unknown
    QToolButton *group(const QString &name) const;
    QStringList groupNames() const;
    QStringList entryNames(const QString &group) const;

    void captionEntries(QList<i18n::CaptionEntry> &out) override;

signals:
    void triggered(const QString &entryName);

private:
    struct Item {
        QString name;
        QToolButton *button;
    };
    struct Group {
        Item header;
        QWidget *body;
        QVBoxLayout *layout;
        QList<Item> entries;
    };

    QList<Group> m_groups;
    QVBoxLayout *m_layout;
};

}  // namespace app

#include "Editors.h"

#include "ErrorWording.h"
#include "FieldLink.h"
#include "Prompter.h"
#include "RecordSet.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <memory>
#include <QComboBox>
#include "RunCommand.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace ui {

namespace {

template <typename Editor>
Editor *bound(Editor *editor, db::RecordSet *rs, const QString &field)
{
    editor->setObjectName(field);
    new FieldLink(editor, rs, field);
    return editor;
}

// Keeps a line editor within its width. The editor itself stops typing there (its maximum
// length); this says why, and takes over the ways text arrives in bulk (the paste key, the
// menu's Paste, a drop), which the editor would cut short without a word: such text is taken
// whole or refused whole with one message.
class WidthGuard final : public QObject {
public:
    static constexpr char Name[] = "clinaraWidthGuard";

    WidthGuard(QLineEdit *edit, int width, std::function<QString()> caption)
        : QObject(edit), m_edit(edit), m_width(width), m_caption(std::move(caption))
    {
        setObjectName(QLatin1String(Name));
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->matches(QKeySequence::Paste)) {
                paste(QGuiApplication::clipboard()->text());
                return true;
            }
            const QString typed = key->text();
            if (!typed.isEmpty() && typed.at(0).isPrint() && room() < typed.size())
                QToolTip::showText(m_edit->mapToGlobal(QPoint(0, m_edit->height())), message(), m_edit);
            return false;
        }
        case QEvent::ContextMenu: {
            std::unique_ptr<QMenu> menu(m_edit->createStandardContextMenu());
            for (QAction *action : menu->actions()) {
                if (action->objectName() == QLatin1String("edit-paste")) {
                    action->disconnect();
                    connect(action, &QAction::triggered, this,
                            [this] { paste(QGuiApplication::clipboard()->text()); });
                }
            }
            menu->exec(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            if (drop->mimeData()->hasText() && drop->mimeData()->text().size() > m_width) {
                drop->ignore();
                refuse();
                return true;
            }
            return false;
        }
        default: return false;
        }
    }

private:
    // Characters that still fit, with the selection given up for what comes.
    int room() const { return m_width - int(m_edit->text().size()) + int(m_edit->selectedText().size()); }
    QString message() const { return widthMessage(m_caption(), m_width); }
    void refuse() { prompter().warning(m_edit, QApplication::applicationDisplayName(), message()); }
    void paste(QString text)
    {
        text.remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (m_edit->isReadOnly() || text.isEmpty())
            return;
        if (text.size() > room()) {
            refuse();
            return;
        }
        m_edit->insert(text);
    }

    QLineEdit *m_edit;
    int m_width;
    std::function<QString()> m_caption;
};

// The field's width is known once the record set is open; follow it when it opens.
void limitToFieldWidth(QLineEdit *edit, db::RecordSet *rs, const QString &field)
{
    auto apply = [edit, rs, field] {
        const int i = rs->fieldIndex(field);
        const int width = i >= 0 && rs->fieldDef(i).type == db::ColumnType::Text ? rs->fieldDef(i).width : 0;
        limitToWidth(edit, width, [edit, rs, field] { return fieldCaption(edit, rs, field); });
    };
    QObject::connect(rs, &db::RecordSet::activeChanged, edit, apply);
    apply();
}

// The blank date (the minimum) is no place to type into or to open a calendar on.
class DateEditor final : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool blank = date() == minimumDate();
        if (!isReadOnly() && event->key() == Qt::Key_Delete && lineEdit()->selectedText() == lineEdit()->text()) {
            setDate(minimumDate());
            return;
        }
        if (!isReadOnly() && blank && !event->text().isEmpty() && event->text().at(0).isDigit()) {
            // The first digit goes into the first part of today's date, as it would into any
            // date shown; the rest of the typing goes on from there.
            setDate(QDate::currentDate());
            setCurrentSectionIndex(0);
            setSelectedSection(currentSection());
        }
        QDateEdit::keyPressEvent(event);
        calendarOnToday();
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        QDateEdit::mousePressEvent(event);
        calendarOnToday();
    }

private:
    // The calendar has just been given the value; a blank one would show September 1752.
    void calendarOnToday()
    {
        QCalendarWidget *calendar = calendarWidget();
        if (calendar && calendar->isVisible() && date() == minimumDate())
            calendar->setCurrentPage(QDate::currentDate().year(), QDate::currentDate().month());
    }
};

}  // namespace

void limitToWidth(QLineEdit *edit, int width, std::function<QString()> caption)
{
    delete edit->findChild<QObject *>(QLatin1String(WidthGuard::Name), Qt::FindDirectChildrenOnly);
    edit->setMaxLength(width > 0 ? width : 32767);
    if (width > 0)
        new WidthGuard(edit, width, std::move(caption));
}

QLineEdit *createTextEditor(db::RecordSet *rs, const QString &field, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    limitToFieldWidth(edit, rs, field);
    return bound(edit, rs, field);
}

QLineEdit *createPasswordEditor(db::RecordSet *rs, const QString &field, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(field);
    edit->setEchoMode(QLineEdit::Password);
    // An asterisk per character, as users are used to count them, on every style.
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, rs] {
        if (rs->state() == db::State::Browse)
            runCommand(edit->window(), [rs] { rs->edit(); });
    });
    // Stored or cancelled, or another record shown: nothing typed stays in the box.
    QObject::connect(rs, &db::RecordSet::stateChanged, edit, [edit, rs] {
        if (rs->state() != db::State::Edit && rs->state() != db::State::Insert)
            edit->clear();
    });
    QObject::connect(rs, &db::RecordSet::recordChanged, edit, [edit, rs] {
        if (rs->state() == db::State::Browse)
            edit->clear();
    });
    return edit;
}

QLineEdit *createLookupText(db::RecordSet *rs, const QString &field, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return bound(edit, rs, field);
}

QPlainTextEdit *createMemoEditor(db::RecordSet *rs, const QString &field, QWidget *parent)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return bound(memo, rs, field);
}

QDateEdit *createDateEditor(db::RecordSet *rs, const QString &field, QWidget *parent)
{
    auto *edit = new DateEditor(parent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(db::shortDateFormat());
    // The minimum date is never a real value here: it stands for "empty" and shows as blank.
    edit->setMinimumDate(QDate(1752, 9, 14));
    edit->setSpecialValueText(QStringLiteral(" "));
    return bound(edit, rs, field);
}

QCheckBox *createCheckEditor(db::RecordSet *rs, const QString &field, const QString &caption,
                             QWidget *parent)
{
    return bound(new QCheckBox(caption, parent), rs, field);
}

QComboBox *createComboEditor(db::RecordSet *rs, const QString &field,
                             const QStringList &suggestions, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(suggestions);
    combo->setCurrentIndex(-1);
    return bound(combo, rs, field);
}

}  // namespace ui

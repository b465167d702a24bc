/*
 * A pop-up menu whose rows (m_rows) and selected index (m_index) are the control's own state, with
 * -1 meaning no selection. applyToMenu rebuilds the QComboBox from that state whenever either one
 * changes. A user's pick updates the index and raises "Change", and choose does the same when the
 * program picks a row by its text.
 */
#include <fw/PopupMenu.h>

#include "gui/controls/PopupMenuStyle.h"
#include "gui/controls/RectControlPrivate.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace fw {

namespace {

QComboBox* QtComboOf(const PopupMenu& control)
{
    return control.d().widgetAs<QComboBox>();
}

}

const ClassInfo& PopupMenu::StaticClass()
{
    static const ClassInfo info("PopupMenu", &TextControl::StaticClass(), FactoryOf<PopupMenu>(),
        {
            DeclareProperty("InitialValue", &PopupMenu::setInitialValue),
            DeclareProperty("ListIndex", &PopupMenu::setListIndex),
            DeclareKeptProperty("DataSource", PropertyType::String),
            DeclareKeptProperty("DataField", PropertyType::String),
        });
    return info;
}

void PopupMenu::createWidget()
{
    auto* combo = d().make<QComboBox>();
    // The style is parented to the combo so that it is deleted with it, because QWidget::setStyle
    // does not take ownership.
    auto* style = new PopupMenuStyle;
    style->setParent(combo);
    combo->setStyle(style);
    // activated is emitted only for a user's choice, not for setCurrentIndex, so rebuilding the
    // menu raises no Change here.
    QObject::connect(combo, &QComboBox::activated, [this](int index) {
        m_index = index;
        raiseEvent("Change");
    });
}

void PopupMenu::applyToWidget()
{
    applyToMenu();
    TextControl::applyToWidget();
}

std::int32_t PopupMenu::leastHeight() const
{
    QWidget* widget = WidgetOf(*this);
    // Gives 0 until the widget exists.
    return widget ? widget->sizeHint().height() : 0;
}

void PopupMenu::applyToMenu()
{
    QComboBox* combo = QtComboOf(*this);
    if (!combo)
        return;
    // Keeps the clear, add and select steps of the rebuild from emitting the combo's signals.
    QSignalBlocker quiet(combo);
    combo->clear();
    for (const std::string& row : m_rows)
        combo->addItem(QString::fromStdString(row));
    // An index of -1 shows no row as selected.
    combo->setCurrentIndex(m_index);
}

void PopupMenu::setInitialValue(const std::string& rows)
{
    m_rows.clear();
    // An empty string gives no rows. "a\r\rb" gives three rows: "a", "", "b". A trailing '\r' adds
    // a final empty row.
    if (!rows.empty()) {
        std::size_t start = 0;
        while (true) {
            std::size_t end = rows.find('\r', start);
            m_rows.push_back(rows.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
    // The selection survives a new row list only if it is still in range.
    if (m_index >= std::int32_t(m_rows.size()))
        m_index = -1;
    applyToMenu();
}

void PopupMenu::setListIndex(std::int32_t index)
{
    // Any out-of-range index clears the selection; for example, 5 with three rows becomes -1.
    m_index = index >= 0 && index < std::int32_t(m_rows.size()) ? index : -1;
    applyToMenu();
}

std::string PopupMenu::Text() const
{
    // No selection reads as an empty string.
    return m_index >= 0 ? m_rows[std::size_t(m_index)] : std::string();
}

bool PopupMenu::choose(const std::string& rowText)
{
    QComboBox* combo = QtComboOf(*this);
    // A disabled or widgetless menu refuses. With duplicate rows the first match wins, and with no
    // match the selection is left as it was.
    if (!combo || !combo->isEnabled())
        return false;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i] == rowText) {
            combo->setCurrentIndex(int(i));
            m_index = std::int32_t(i);
            raiseEvent("Change");
            return true;
        }
    }
    return false;
}

}

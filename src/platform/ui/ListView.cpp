/*
 * Shows the rows of a ListModel in a flat Qt tree view and hands the program objects for them:
 * ListItem, ListSubItem and ColumnHeader keep only the view and a row id or column index, and each
 * access goes back to the model, so a handle to a removed row raises. Row changes go through
 * EditableListModel and are refused on a model of any other kind. The collections map 1-based
 * indexes onto 0-based rows and columns. The view turns keys, clicks and header drags into its
 * legacy signals and twip widths, and skips the full row layout after a plain sort.
 */
#include "ListView.h"

#include "ControlErrors.h"
#include "Keys.h"
#include "Units.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {

namespace {

// The list's own text colour, what an item without a colour of its own reports.
constexpr qint32 kWindowText = qint32(0x80000008);

// Legacy button code of a press: 1 left, 2 right, 4 middle; any other button reports 0.
int legacyButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

} // namespace

// ---- ListSubItem ------------------------------------------------------------------------------------

QString ListSubItem::Text() const
{
    // Each access rebuilds the row's ListItem, whose model() checks that the view is set and the
    // row id still alive before the cell is read.
    return ListItem(m_view, m_id).model().cell(m_id, m_column);
}

void ListSubItem::setText(const QString& text)
{
    // Text changes need an editable model; on a model of another kind EditableDe raises
    // kErrInvalidProperty.
    ListItem(m_view, m_id).editable().setCell(m_id, m_column, text);
}

bool ListSubItem::Bold() const
{
    return ListItem(m_view, m_id).model().bold(m_id, m_column);
}

void ListSubItem::setBold(bool bold)
{
    // Boldness, like the mark in setChecked, goes through model(), not editable(), so it can be
    // changed on a list whose rows are kept elsewhere.
    ListItem(m_view, m_id).model().setBold(m_id, m_column, bold);
}

qint32 ListSubItem::ForeColor() const
{
    // The model gives no value for a cell without a colour of its own, and the caller then reads
    // kWindowText.
    return ListItem(m_view, m_id).model().foreColor(m_id, m_column).value_or(kWindowText);
}

void ListSubItem::setForeColor(qint32 bgr)
{
    ListItem(m_view, m_id).editable().setForeColor(m_id, m_column, bgr);
}

// ---- ListItem ---------------------------------------------------------------------------------------

namespace {

EditableListModel& EditableDe(ListModel& modelo)
{
    // A list that only shows rows kept elsewhere (the workbench's session) refuses what would change them.
    if (auto* editable = dynamic_cast<EditableListModel*>(&modelo))
        return *editable;
    raiseControlError(kErrInvalidProperty);
}

} // namespace

EditableListModel& ListItem::editable() const
{
    return EditableDe(model());
}

ListModel& ListItem::model() const
{
    // A ListItem made without a view, as itemAtRow returns for no row, fails with error 91.
    if (!m_view)
        throw ErrorInfo{91, QStringLiteral("Variable de tipo Object no establecida"), QStringLiteral("ListView")};
    // The handle names a row by id: once the model no longer holds that id, any access raises
    // kErrCollectionModified instead of reaching another row.
    if (!m_view->m_model->alive(m_id))
        raiseControlError(kErrCollectionModified);
    return *m_view->m_model;
}

QString ListItem::Text() const { return ListSubItems(0).Text(); }
void ListItem::setText(const QString& text) { ListSubItems(0).setText(text); }
bool ListItem::Bold() const { return ListSubItems(0).Bold(); }
void ListItem::setBold(bool bold) { ListSubItems(0).setBold(bold); }
qint32 ListItem::ForeColor() const { return ListSubItems(0).ForeColor(); }
void ListItem::setForeColor(qint32 bgr) { ListSubItems(0).setForeColor(bgr); }

QString ListItem::SubItems(int index) const
{
    // Index 0 is the item's own text, reached only through Text; SubItems starts at 1.
    if (index < 1)
        raiseControlError(kErrInvalidProperty);
    return ListSubItems(index).Text();
}

void ListItem::setSubItems(int index, const QString& text)
{
    if (index < 1)
        raiseControlError(kErrInvalidProperty);
    ListSubItems(index).setText(text);
}

ListSubItem ListItem::ListSubItems(int index) const
{
    model();
    // Column 0 is allowed even on a list with no columns; any other index must name an existing
    // column, so with 3 columns indexes 1 and 2 pass and 3 raises.
    if (index < 0 || (index > 0 && index >= m_view->m_model->columnTotal()))
        raiseControlError(kErrInvalidProperty);
    return ListSubItem(m_view, m_id, index);
}

bool ListItem::Checked() const { return model().checked(m_id); }
void ListItem::setChecked(bool checked) { model().setChecked(m_id, checked); }
int ListItem::SmallIcon() const { return model().smallIcon(m_id); }
void ListItem::setSmallIcon(int icon) { editable().setSmallIcon(m_id, icon); }
QString ListItem::Key() const { return model().key(m_id); }
void ListItem::setKey(const QString& key) { editable().setKey(m_id, key); }
QString ListItem::Tag() const { return model().tag(m_id); }
void ListItem::setTag(const QString& tag) { editable().setTag(m_id, tag); }

int ListItem::Index() const
{
    // The row's 1-based position now, which moves as rows are added, removed or sorted; Selected
    // and setSelected subtract 1 to get the view's row.
    return model().positionOf(m_id) + 1;
}

bool ListItem::Selected() const
{
    const int row = Index() - 1;
    return m_view->selectionModel()->isRowSelected(row, {});
}

void ListItem::setSelected(bool selected)
{
    const QModelIndex index = m_view->m_model->index(Index() - 1, 0);
    QItemSelectionModel* selection = m_view->selectionModel();
    if (!selected) {
        // Unselecting takes only this row out of the selection and leaves the current row where it
        // is.
        selection->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return;
    }
    // In multi-select the row is added to the selection; otherwise it becomes the only selected
    // row. Either way it also becomes the current row.
    const auto mode = m_view->m_multiSelect ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect;
    selection->setCurrentIndex(index, mode | QItemSelectionModel::Rows);
}

void ListItem::EnsureVisible()
{
    m_view->scrollTo(m_view->m_model->index(Index() - 1, 0));
}

// ---- ColumnHeader -----------------------------------------------------------------------------------

QString ColumnHeader::Text() const { return m_view->m_model->column(m_index).text; }
// m_index is 0-based here, as ColumnHeaderCollection::Item and the header click give it; widths
// are in twips.
QString ColumnHeader::Key() const { return m_view->m_model->column(m_index).key; }
double ColumnHeader::Width() const { return m_view->m_model->column(m_index).width; }
int ColumnHeader::Alignment() const { return m_view->m_model->column(m_index).alignment; }

void ColumnHeader::setText(const QString& text)
{
    ListColumn c = m_view->m_model->column(m_index);
    c.text = text;
    m_view->m_model->setColumn(m_index, c);
}

void ColumnHeader::setWidth(double twips)
{
    ListColumn c = m_view->m_model->column(m_index);
    // A negative width is taken as 0, and applyColumnWidth hides a column whose width comes to 0
    // pixels.
    c.width = qMax(0.0, twips);
    m_view->m_model->setColumn(m_index, c);
    m_view->applyColumnWidth(m_index);
}

void ColumnHeader::setAlignment(int alignment)
{
    ListColumn c = m_view->m_model->column(m_index);
    c.alignment = alignment;
    m_view->m_model->setColumn(m_index, c);
}

// The left edge in twips is the sum of the widths before the column: with widths 1440 and 720,
// column 2 (0-based) starts at 2160; a column with width 0 adds nothing.
double ColumnHeader::Left() const
{
    double left = 0;
    for (int i = 0; i < m_index; ++i)
        left += m_view->m_model->column(i).width;
    return left;
}

// ---- collections ------------------------------------------------------------------------------------

ColumnHeader ColumnHeaderCollection::Add(const QString& key, const QString& text, double width, int alignment)
{
    ListModel& model = *m_view->m_model;
    // A negative width means the default of 1440 twips; the new column is always the last.
    model.addColumn(ListColumn{key, text, width < 0 ? 1440.0 : width, alignment});
    const int index0 = model.columnTotal() - 1;
    m_view->applyColumnWidth(index0);
    return ColumnHeader(m_view, index0);
}

int ColumnHeaderCollection::Count() const
{
    return m_view->m_model->columnTotal();
}

ColumnHeader ColumnHeaderCollection::Item(int index) const
{
    // Collections are 1-based: with 4 columns, 1 to 4 are valid and map to columns 0 to 3.
    if (index < 1 || index > Count())
        raiseControlError(kErrIndexOutOfBounds);
    return ColumnHeader(m_view, index - 1);
}

void ColumnHeaderCollection::Clear()
{
    m_view->m_model->clearColumns();
}

ListItem ListItemCollection::Add(const QString& text, const QString& key)
{
    // The model returns the new row's id, so the handle keeps naming that row after sorts.
    return ListItem(m_view, EditableDe(*m_view->m_model).append(text, key));
}

int ListItemCollection::Count() const
{
    return m_view->m_model->count();
}

ListItem ListItemCollection::Item(int index) const
{
    if (index < 1 || index > Count())
        raiseControlError(kErrIndexOutOfBounds);
    return ListItem(m_view, m_view->m_model->idAt(index - 1));
}

ListItem ListItemCollection::Item(const QString& key) const
{
    const std::optional<quint32> id = m_view->m_model->idOfKey(key);
    if (!id)
        raiseControlError(kErrElementNotFound);
    return ListItem(m_view, *id);
}

void ListItemCollection::Remove(int index)
{
    // EditableDe runs before Item checks the index, so a non-editable list raises
    // kErrInvalidProperty first; on an editable one an index outside 1 to Count raises
    // kErrIndexOutOfBounds.
    EditableDe(*m_view->m_model).remove(Item(index).m_id);
}

void ListItemCollection::Clear()
{
    // Like clearColumns, clearing rows is left to the model whatever its kind; only Add and Remove
    // of rows ask for an editable one.
    m_view->m_model->clear();
}

// ---- ListView ---------------------------------------------------------------------------------------

ListView::ListView(QWidget* parent)
    : ListView(new StoredListModel, parent)
{
    // The default model is made a child of the view and goes with it; the other constructor leaves
    // a passed model's owner as it is.
    m_model->setParent(this);
}

ListView::ListView(ListModel* rows, QWidget* parent)
    : QTreeView(parent)
    , m_model(rows)
{
    setModel(m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    // Rows are selected whole, one at a time until setMultiSelect, and never edited in place;
    // sorting is left to the model through setSorted.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);

    connect(header(), &QHeaderView::sectionClicked, this,
            [this](int logical) { emit ColumnClick(ColumnHeader(this, logical)); });
    // An operator's drag of a column border becomes the column's width.
    connect(header(), &QHeaderView::sectionResized, this, [this](int logical, int, int px) {
        if (m_applyingWidth || logical >= m_model->columnTotal())
            return;
        ListColumn c = m_model->column(logical);
        // The width is rewritten only when the pixels differ from the stored twips, so a width set
        // by the program is not replaced by its rounded pixel value.
        if (TwipsToPx(c.width) != px) {
            c.width = PxToTwips(px);
            m_model->setColumn(logical, c);
        }
    });
    // Anything but a sort of the rows asks for a full layout.
    const auto stale = [this] { m_layoutCurrent = false; };
    // Two loops because the moved signals take other arguments, and one braced list must hold a
    // single pointer type.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                        &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        connect(m_model, signal, this, stale);
    for (auto signal : {&QAbstractItemModel::rowsMoved, &QAbstractItemModel::columnsMoved})
        connect(m_model, signal, this, stale);
    connect(m_model, &QAbstractItemModel::modelReset, this, stale);
    connect(m_model, &QAbstractItemModel::layoutChanged, this,
            [this](const QList<QPersistentModelIndex>&, QAbstractItemModel::LayoutChangeHint hint) {
                // A sort keeps every row and its height, so it only marks the sort; doItemsLayout
                // then decides whether the cheaper layout is enough.
                if (hint == QAbstractItemModel::VerticalSortHint)
                    m_sortPending = true;
                else
                    m_layoutCurrent = false;
            });
    connect(m_model, &ListModel::operatorChecked, this, [this](quint32 id) { emit ItemCheck(ListItem(this, id)); });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit ItemClick(itemAtRow(index.row())); });
}

ListView::~ListView() = default;

void ListView::applyColumnWidth(int index0)
{
    // While the flag is up, the sectionResized handler does not write this pixel size back as a
    // new width.
    m_applyingWidth = true;
    const int px = TwipsToPx(m_model->column(index0).width);
    // Zero or negative pixels hide the section instead of sizing it to 0; a later positive width
    // shows it again.
    if (px <= 0) {
        header()->hideSection(index0);
    } else {
        header()->showSection(index0);
        header()->resizeSection(index0, px);
    }
    m_applyingWidth = false;
}

ListItem ListView::itemAtRow(int row) const
{
    if (row < 0 || row >= m_model->rowCount())
        return {};
    return ListItem(const_cast<ListView*>(this), m_model->idAt(row));
}

ListItem ListView::SelectedItem() const
{
    m_model->sync();
    const QItemSelectionModel* selection = selectionModel();
    const QModelIndex current = currentIndex();
    // The current row wins when it is selected; otherwise the lowest top among the selected
    // ranges: ranges starting at rows 5 and 2 give row 2, and no selection gives -1, the empty
    // item.
    if (current.isValid() && selection->isRowSelected(current.row(), {}))
        return itemAtRow(current.row());
    int first = -1;
    for (const QItemSelectionRange& range : selection->selection())
        if (first < 0 || range.top() < first)
            first = range.top();
    return itemAtRow(first);
}

void ListView::setSelectedItem(const ListItem& item)
{
    if (item.isNothing()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = m_model->index(item.Index() - 1, 0);
    // Always clears any other selection, even in multi-select, and makes the row current.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListView::setSorted(bool sorted) { m_model->setSorted(sorted); }
void ListView::setSortKey(int key) { m_model->setSortKey(key); }
void ListView::setSortOrder(int order) { m_model->setSortOrder(order); }
void ListView::setCheckboxes(bool on) { m_model->setCheckboxes(on); }

void ListView::setMultiSelect(bool on)
{
    m_multiSelect = on;
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void ListView::setIcons(const ImageList* images)
{
    m_icons = images;
    m_model->setImageLists(m_icons, m_smallIcons);
}

void ListView::setSmallIcons(const ImageList* images)
{
    m_smallIcons = images;
    m_model->setImageLists(m_icons, m_smallIcons);
}

void ListView::Refresh()
{
    m_model->sync();
    viewport()->update();
}

void ListView::doItemsLayout()
{
    // model(), not m_model: a model that goes before the view leaves the view Qt's empty model.
    const int rows = model() ? model()->rowCount() : -1;
    // The cheaper path needs a pending sort, a full layout since the last row or column change,
    // and the same row count as then; anything else lays out in full.
    const bool sortOnly = m_sortPending && m_layoutCurrent && rows == m_laidOutRows;
    m_sortPending = false;
    if (sortOnly) {
        // Row i is still row i of the same height: what a layout does beyond the rows.
        QAbstractItemView::doItemsLayout();
        return;
    }
    QTreeView::doItemsLayout();
    m_laidOutRows = rows;
    m_layoutCurrent = true;
}

void ListView::changeEvent(QEvent* event)
{
    // A new font or style gives the rows another height.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_layoutCurrent = false;
    QTreeView::changeEvent(event);
}

void ListView::keyPressEvent(QKeyEvent* event)
{
    // When offerKeyDown returns false the key stops here: accepted, so neither the tree view nor a
    // parent widget acts on it.
    if (!offerKeyDown(*event, [this](int& keyCode, int shift) { emit KeyDown(keyCode, shift); })) {
        event->accept();
        return;
    }
    // The Menu key and Shift+F10 stand for a right click on the selected line, as in desktop lists.
    if (event->key() == Qt::Key_Menu
        || (event->key() == Qt::Key_F10 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier)) {
        MenuDeLaLineaSeleccionada(event->modifiers());
        event->accept();
        return;
    }
    // Space toggles the current row's mark whichever cell has the focus.
    const QModelIndex current = currentIndex();
    if (LegacyKeyCode(*event) == vbKeySpace && Checkboxes() && current.isValid()) {
        // The mark lives in column 0 whatever cell is current; the new state is the opposite of
        // what the model holds.
        const QModelIndex box = m_model->index(current.row(), 0);
        m_model->setData(box, m_model->checked(m_model->idAt(current.row())) ? Qt::Unchecked : Qt::Checked,
                         Qt::CheckStateRole);
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void ListView::mousePressEvent(QMouseEvent* event)
{
    // The viewport's offset inside the widget (below the header) turns the press into a point of
    // the list, then into twips.
    const QPoint inList = event->position().toPoint() + viewport()->pos();
    const bool derecho = event->button() == Qt::RightButton;
    // The selection moves before MouseDown, so its handler already sees the line under the pointer
    // as selected.
    if (derecho)
        SeleccionarBajoElPuntero(event->position().toPoint());
    emit MouseDown(legacyButton(event->button()), LegacyShift(event->modifiers()), PxToTwips(inList.x()),
                   PxToTwips(inList.y()));
    // The right button's selection is made; what its handler did (a menu, a reload) is not undone by the press
    // arriving at the view afterwards.
    if (derecho) {
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void ListView::MenuDeLaLineaSeleccionada(Qt::KeyboardModifiers modificadores)
{
    const ListItem seleccionada = SelectedItem();
    if (seleccionada.isNothing())
        return;
    const QModelIndex linea = m_model->index(seleccionada.Index() - 1, 0);
    scrollTo(linea);
    // At the line's left end, half way down it, as the list's own point (the one a right press gives).
    const QPoint enLista = QPoint(0, visualRect(linea).center().y()) + viewport()->pos();
    emit MouseDown(2, LegacyShift(modificadores), PxToTwips(enLista.x()), PxToTwips(enLista.y()));
}

void ListView::SeleccionarBajoElPuntero(const QPoint& enVista)
{
    // As list views do: a line outside the selection becomes the selection alone, a line inside it keeps it,
    // and below the last line nothing is selected.
    m_model->sync();
    const QModelIndex bajo = indexAt(enVista);
    QItemSelectionModel* seleccion = selectionModel();
    if (!bajo.isValid()) {
        seleccion->clearSelection();
        return;
    }
    if (seleccion->isRowSelected(bajo.row(), {}))
        return;
    seleccion->setCurrentIndex(m_model->index(bajo.row(), 0),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The view handles the double click first, so DblClick comes after its own handling of it.
    QTreeView::mouseDoubleClickEvent(event);
    emit DblClick();
}

void ListView::focusInEvent(QFocusEvent* event)
{
    QTreeView::focusInEvent(event);
    emit GotFocus();
}

} // namespace ui

// The list view: columns, items and sub-items, check marks and their event, sorting, styles, selection,
// key and mouse events, and a large load.
#include "platform/ui/ControlErrors.h"
#include "platform/ui/ErrorNumberOf.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PaintHold.h"
#include "platform/ui/Units.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>

using namespace ui;

namespace {

// A shown list with the three columns most tests need: text, a hidden one and a wide one.
struct ThreeColumnList {
    ListView lvw;
    ThreeColumnList()
    {
        lvw.resize(400, 300);
        // Widths are in twips. The second column has width 0, which hides it (checked below), and
        // the last argument 1 right-aligns the third column.
        lvw.ColumnHeaders().Add("", "", 300);
        lvw.ColumnHeaders().Add("id", "Oculta", 0);
        lvw.ColumnHeaders().Add("", "Importe", 1500, 1);
        lvw.show();
    }
    // Sets sub-item 2, the third column, even when `sub2` is empty, so every row has that cell.
    ListItem add(const QString& text, const QString& sub2 = {})
    {
        ListItem item = lvw.ListItems().Add(text);
        item.setSubItems(2, sub2);
        return item;
    }
    // Reads the collection through its 1-based indices; column 0 is the item's text and any other
    // column its sub-item.
    QStringList texts(int column = 0)
    {
        QStringList out;
        for (int i = 1; i <= lvw.ListItems().Count(); ++i)
            out << (column == 0 ? lvw.ListItems()(i).Text() : lvw.ListItems()(i).SubItems(column));
        return out;
    }
    // The texts the screen shows, top to bottom.
    QStringList shown(int column = 0)
    {
        // Reads the model the view paints, which may lag the collection until a Refresh or a turn
        // of the event loop.
        QStringList out;
        for (int r = 0; r < lvw.model()->rowCount(); ++r)
            out << lvw.model()->index(r, column).data().toString();
        return out;
    }
};

} // namespace

class TestListView : public QObject {
    Q_OBJECT
private slots:
    void columnsWithWidthsInTwips()
    {
        ThreeColumnList l;
        ColumnHeaderCollection& headers = l.lvw.ColumnHeaders();
        QCOMPARE(headers.Count(), 3);
        // Column headers are 1-based here, while the header view's sections are 0-based:
        // headers(2) is section 1.
        QCOMPARE(headers(2).Key(), QString("id"));
        QCOMPARE(headers(3).Text(), QString("Importe"));
        QVERIFY(l.lvw.header()->isSectionHidden(1));
        QVERIFY(!l.lvw.header()->isSectionHidden(2));
        QCOMPARE(l.lvw.header()->sectionSize(2), TwipsToPx(1500));
        // The third column's Left is 300 twips of the first column plus 0 of the hidden one.
        QCOMPARE(headers(3).Left(), 300.0);
        QCOMPARE(l.lvw.model()->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>()
                     & Qt::AlignRight,
                 Qt::AlignRight);

        // Widening the hidden column shows it, and the third column now starts at 300 + 600 = 900.
        headers(2).setWidth(600);
        QVERIFY(!l.lvw.header()->isSectionHidden(1));
        QCOMPARE(headers(3).Left(), 900.0);
        // A border dragged by the operator becomes the width read back.
        l.lvw.header()->resizeSection(2, 50);
        // 50 pixels read back as 750 twips, 15 to a pixel in this environment.
        QCOMPARE(headers(3).Width(), 750.0);

        // With three columns, only indices 1 to 3 are valid; both 0 and 4 raise the same error.
        QCOMPARE(errorNumberOf([&] { headers(4); }), kErrIndexOutOfBounds);
        QCOMPARE(errorNumberOf([&] { headers(0); }), kErrIndexOutOfBounds);
        headers.Clear();
        QCOMPARE(headers.Count(), 0);
    }

    void itemsAndSubItems()
    {
        ThreeColumnList l;
        ListItem a = l.add("uno", "10,00");
        // An item added with no text reads back an empty Text.
        ListItem b = l.lvw.ListItems().Add();
        b.setSubItems(1, "7");
        QCOMPARE(l.lvw.ListItems().Count(), 2);
        QCOMPARE(b.Text(), QString());
        QCOMPARE(b.SubItems(1), QString("7"));
        QCOMPARE(b.SubItems(2), QString());
        QCOMPARE(a.SubItems(2), QString("10,00"));
        QCOMPARE(a.Index(), 1);
        QCOMPARE(b.Index(), 2);
        // Two handles compare equal when they name the same row.
        QVERIFY(l.lvw.ListItems()(2) == b);
        QCOMPARE(l.shown(2), (QStringList{"10,00", ""}));
        // Sub-items run from 1 to one less than the column count, so 0 and 3 both fail.
        QCOMPARE(errorNumberOf([&] { a.SubItems(3); }), kErrInvalidProperty);
        QCOMPARE(errorNumberOf([&] { a.setSubItems(0, "x"); }), kErrInvalidProperty);
        QCOMPARE(errorNumberOf([&] { l.lvw.ListItems()(3); }), kErrIndexOutOfBounds);

        a.setTag("t");
        QCOMPARE(a.Tag(), QString("t"));
        // An icon index is stored as given even with no image list set.
        a.setSmallIcon(106);
        QCOMPARE(a.SmallIcon(), 106);
    }

    void removeAndClearInvalidateHandles()
    {
        ThreeColumnList l;
        ListItem a = l.add("a");
        ListItem b = l.add("b");
        ListItem c = l.add("c");
        l.lvw.ListItems().Remove(2);
        QCOMPARE(l.texts(), (QStringList{"a", "c"}));
        // A handle to a row after the removed one follows it down, from 3 to 2, while the handle
        // to the removed row fails.
        QCOMPARE(c.Index(), 2);
        QCOMPARE(errorNumberOf([&] { b.Text(); }), kErrCollectionModified);
        l.lvw.ListItems().Clear();
        QCOMPARE(l.lvw.ListItems().Count(), 0);
        ListItem fresh = l.add("new");
        // After Clear, an old handle stays invalid even once a new row exists, so it never comes
        // to name the new row.
        QCOMPARE(errorNumberOf([&] { a.Text(); }), kErrCollectionModified);
        QCOMPARE(fresh.Text(), QString("new"));
        // A default handle names no row and fails with error 91.
        QCOMPARE(errorNumberOf([] { ListItem().Text(); }), 91);
    }

    void keysAreUniqueWithoutRegardToCase()
    {
        ThreeColumnList l;
        ListItem a = l.lvw.ListItems().Add("x", "K1");
        QVERIFY(l.lvw.ListItems().Item("k1") == a);
        // "k1" collides with "K1", and the failed Add leaves the count at 1.
        QCOMPARE(errorNumberOf([&] { l.lvw.ListItems().Add("y", "k1"); }), kErrKeyNotUnique);
        QCOMPARE(errorNumberOf([&] { l.lvw.ListItems().Item("none"); }), kErrElementNotFound);
        QCOMPARE(l.lvw.ListItems().Count(), 1);
    }

    void checksByCodeRaiseNoEvent()
    {
        ThreeColumnList l;
        l.lvw.setCheckboxes(true);
        ListItem a = l.add("a");
        ListItem b = l.add("b");
        QSignalSpy spy(&l.lvw, &ListView::ItemCheck);
        a.setChecked(true);
        b.setChecked(true);
        b.setChecked(false);
        // Checks set by code raise no ItemCheck, whatever their order.
        QCOMPARE(spy.count(), 0);
        QVERIFY(a.Checked());
        QVERIFY(!b.Checked());
        // Refresh carries the checked state into the model, so row 0 shows Qt::Checked.
        l.lvw.Refresh();
        QCOMPARE(l.lvw.model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }

    void operatorSpaceRaisesItemCheckWithTheNewState()
    {
        ThreeColumnList l;
        l.lvw.setCheckboxes(true);
        l.add("a");
        ListItem b = l.add("b");
        // The handler puts the mark back, as the link question does on No: that raises nothing more.
        QList<bool> seen;
        // The handler receives the new state. The first Space checks "b" (true) and the handler's
        // setChecked(true) changes nothing. The second Space unchecks it (false), and the handler
        // checks it back without raising another event. So `seen` holds two entries and "b" ends
        // checked.
        connect(&l.lvw, &ListView::ItemCheck, this, [&](ListItem item) {
            seen << item.Checked();
            item.setChecked(true);
        });
        l.lvw.setSelectedItem(b);
        // The current cell is in column 2, yet Space still toggles the row's box.
        l.lvw.setCurrentIndex(l.lvw.model()->index(1, 2));  // focus on another cell of the row
        QTest::keyClick(&l.lvw, Qt::Key_Space);
        QCOMPARE(seen, QList<bool>{true});
        QTest::keyClick(&l.lvw, Qt::Key_Space);
        QCOMPARE(seen, (QList<bool>{true, false}));
        QVERIFY(b.Checked());
    }

    void operatorClickOnTheBoxRaisesItemCheck()
    {
        ThreeColumnList l;
        l.lvw.setCheckboxes(true);
        ListItem a = l.add("a");
        l.lvw.Refresh();
        QSignalSpy spy(&l.lvw, &ListView::ItemCheck);
        QStyleOptionViewItem option;
        option.initFrom(l.lvw.viewport());
        option.rect = l.lvw.visualRect(l.lvw.model()->index(0, 0));
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        // Asks the style where the indicator of the first cell lies, with the features a checkable
        // item has, so the click lands on the box and not on the text.
        const QRect box = l.lvw.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &l.lvw);
        QTest::mouseClick(l.lvw.viewport(), Qt::LeftButton, {}, box.center());
        QCOMPARE(spy.count(), 1);
        QVERIFY(a.Checked());
    }

    void keyDownComesFirstAndCanEatTheKey()
    {
        ThreeColumnList l;
        l.lvw.setCheckboxes(true);
        ListItem a = l.add("a");
        l.lvw.setSelectedItem(a);
        QList<QPair<int, int>> keys;
        connect(&l.lvw, &ListView::KeyDown, this, [&](int& keyCode, int shift) {
            // A keyClick with ShiftModifier also sends the Shift key itself, which arrives as 16
            // and is left out.
            if (keyCode != 16)  // the Shift key itself
                keys << qMakePair(keyCode, shift);
            // Writing 0 to the code eats Space, so "a" stays unchecked. Down arrives as 40 with
            // shift 1, and F12 as 123.
            if (keyCode == 32)
                keyCode = 0;
        });
        QTest::keyClick(&l.lvw, Qt::Key_Space);
        QTest::keyClick(&l.lvw, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(&l.lvw, Qt::Key_F12);
        QCOMPARE(keys, (QList<QPair<int, int>>{{32, 0}, {40, 1}, {123, 0}}));
        QVERIFY(!a.Checked());
    }

    void caseInsensitiveStableSortByAColumn()
    {
        ThreeColumnList l;
        const QStringList texts{"b", "A", "a2", "a", "B", "  10", "  2"};
        for (int i = 0; i < texts.size(); ++i)
            l.add(texts[i], QString::number(i));
        ListItem first = l.lvw.ListItems()(1);
        l.lvw.setSorted(true);
        // The sort ignores case and is stable. "A" precedes "a" and "b" precedes "B" because they
        // were added first. Leading spaces sort first, and "  10" precedes "  2" because the
        // comparison is by text.
        QCOMPARE(l.texts(), (QStringList{"  10", "  2", "A", "a", "a2", "b", "B"}));
        QCOMPARE(first.Index(), 6);  // the handle followed its row
        l.lvw.setSortOrder(1);
        // Descending order still keeps equal keys in insertion order (b before B, A before a)
        // instead of reversing them.
        QCOMPARE(l.texts(), (QStringList{"b", "B", "a2", "A", "a", "  2", "  10"}));
        l.lvw.setSortKey(2);
        l.lvw.setSortOrder(0);
        // Sorting on sub-item 2, which holds the insertion number, gives back the insertion order.
        QCOMPARE(l.texts(2), (QStringList{"0", "1", "2", "3", "4", "5", "6"}));
        l.lvw.Refresh();
        QCOMPARE(l.shown(2), l.texts(2));
    }

    void rowsAddedToASortedListLandInOrder()
    {
        ThreeColumnList l;
        l.add("c");
        l.add("a");
        l.lvw.setSorted(true);
        l.add("B");
        ListItem early = l.add("A");
        // On a sorted list a new row lands after its equals: "a", "B", "c" becomes "a", "A", "B",
        // "c".
        QCOMPARE(early.Index(), 2);  // after the "a" already there
        QCOMPARE(l.texts(), (QStringList{"a", "A", "B", "c"}));
        QCoreApplication::processEvents();  // the screen follows at the next turn of the event loop
        QCOMPARE(l.shown(), l.texts());
    }

    // The screen after a sort, alone or in the same turn of the event loop as rows added or removed: every row,
    // the last one too, is shown where the list has it.
    void screenAfterASort_data()
    {
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("removed");
        QTest::newRow("sort alone") << 0 << 0;
        QTest::newRow("rows added, then sorted") << 30 << 0;
        QTest::newRow("rows removed, then sorted") << 0 << 30;
    }
    void screenAfterASort()
    {
        QFETCH(int, added);
        QFETCH(int, removed);
        ThreeColumnList l;
        // 200 rows "000" to "199", shown by one turn of the event loop before the changes and the
        // sort happen within a single turn.
        for (int i = 0; i < 200; ++i)
            l.add(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
        QCoreApplication::processEvents();
        for (int i = 0; i < added; ++i)
            l.add(QStringLiteral("n%1").arg(i));
        for (int i = 0; i < removed; ++i)
            l.lvw.ListItems().Remove(1);
        l.lvw.setSortOrder(1);
        l.lvw.setSorted(true);
        QCoreApplication::processEvents();
        const QStringList texts = l.texts();
        QCOMPARE(texts.size(), 200 + added - removed);
        // Checks the first two rows and the last: each is scrolled into view and must paint the
        // text the collection has at that row.
        for (int row : {0, 1, int(texts.size()) - 1}) {
            const QModelIndex index = l.lvw.model()->index(row, 0);
            l.lvw.scrollTo(index);
            QCoreApplication::processEvents();
            const QRect rect = l.lvw.visualRect(index);
            QVERIFY(l.lvw.viewport()->rect().contains(rect.center()));
            QCOMPARE(l.lvw.indexAt(rect.center()).data().toString(), texts[row]);
        }
    }

    void unsortedListKeepsItsOrder()
    {
        ThreeColumnList l;
        l.lvw.setSorted(true);
        l.add("b");
        l.add("a");
        l.lvw.setSorted(false);
        l.add("0");
        // Turning sorting off keeps the current order, and new rows go to the end even when they
        // would sort first.
        QCOMPARE(l.texts(), (QStringList{"a", "b", "0"}));
    }

    void boldAndColouredCells()
    {
        ThreeColumnList l;
        ListItem a = l.add("a", "5,00");
        a.setBold(true);
        // Colour numbers are read as 0xBBGGRR: 255 shows red and 0xFF0000 shows blue.
        a.setForeColor(255);
        a.ListSubItems(2).setBold(true);
        a.ListSubItems(2).setForeColor(0xFF0000);
        ListItem plain = l.add("b");
        l.lvw.Refresh();
        QAbstractItemModel* m = l.lvw.model();
        QVERIFY(m->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(m->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
        QCOMPARE(m->index(0, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));
        QVERIFY(!m->index(1, 0).data(Qt::FontRole).isValid());
        QVERIFY(a.ListSubItems(2).Bold());
        QCOMPARE(a.ForeColor(), 255);
        // A row whose colour was never set reports 0x80000008.
        QCOMPARE(plain.ForeColor(), qint32(0x80000008));
        // A style follows its row through a sort.
        l.lvw.setSortOrder(1);
        l.lvw.setSorted(true);
        l.lvw.Refresh();
        // In descending order "b" is row 0 and "a" row 1, and the bold font went with "a".
        QVERIFY(m->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
    }

    void smallIconsFromTheImageList()
    {
        ThreeColumnList l;
        ImageList images;
        QPixmap red(16, 16);
        red.fill(Qt::red);
        images.Add(QIcon(red));
        l.lvw.setSmallIcons(&images);
        l.add("a").setSmallIcon(1);
        // Image indices are 1-based. Index 106 in a one-image list gives no picture and raises no
        // error.
        l.add("b").setSmallIcon(106);  // beyond the list: no picture
        l.lvw.Refresh();
        QVERIFY(!l.lvw.model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(l.lvw.model()->index(1, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    }

    void selectionOfSeveralRows()
    {
        ThreeColumnList l;
        for (const char* t : {"a", "b", "c", "d"})
            l.add(t);
        QVERIFY(l.lvw.SelectedItem().isNothing());
        l.lvw.setMultiSelect(true);
        l.lvw.ListItems()(2).setSelected(true);
        l.lvw.ListItems()(4).setSelected(true);
        QVERIFY(l.lvw.ListItems()(2).Selected());
        QVERIFY(l.lvw.ListItems()(4).Selected());
        QVERIFY(!l.lvw.ListItems()(3).Selected());
        // With several rows selected, SelectedItem names the last one selected; once "d" is
        // deselected it names "b".
        QCOMPARE(l.lvw.SelectedItem().Text(), QString("d"));
        l.lvw.ListItems()(4).setSelected(false);
        QCOMPARE(l.lvw.SelectedItem().Text(), QString("b"));
        // Selection follows the rows through a sort.
        l.lvw.setSortOrder(1);
        l.lvw.setSorted(true);
        QVERIFY(l.lvw.ListItems().Item(3).Selected());  // "b" is third of d, c, b, a

        l.lvw.setMultiSelect(false);
        // Outside multi-select, selecting one row clears the selection of the others.
        l.lvw.ListItems()(1).setSelected(true);
        QVERIFY(!l.lvw.ListItems()(3).Selected());
        l.lvw.setSelectedItem(ListItem());
        QVERIFY(l.lvw.SelectedItem().isNothing());
    }

    void ensureVisibleScrollsToTheRow()
    {
        ThreeColumnList l;
        for (int i = 0; i < 500; ++i)
            l.add(QString::number(i));
        // Item 500 is model row 499.
        ListItem last = l.lvw.ListItems()(500);
        last.EnsureVisible();
        const QRect rect = l.lvw.visualRect(l.lvw.model()->index(499, 0));
        QVERIFY(l.lvw.viewport()->rect().contains(rect.center()));
    }

    void columnClickAndMouseEvents()
    {
        ThreeColumnList l;
        l.add("a");
        l.lvw.Refresh();
        QList<int> clicked;
        connect(&l.lvw, &ListView::ColumnClick, this, [&](ColumnHeader h) { clicked << h.Index(); });
        QSignalSpy mouse(&l.lvw, &ListView::MouseDown);
        QSignalSpy dbl(&l.lvw, &ListView::DblClick);
        QSignalSpy itemClick(&l.lvw, &ListView::ItemClick);
        QHeaderView* header = l.lvw.header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
        // The click on section 2 reports the 1-based column 3.
        QCOMPARE(clicked, QList<int>{3});
        QVERIFY(!l.lvw.Sorted());  // a header click sorts nothing by itself

        const QPoint onRow = l.lvw.visualRect(l.lvw.model()->index(0, 2)).center();
        QTest::mouseClick(l.lvw.viewport(), Qt::RightButton, Qt::ShiftModifier, onRow);
        QCOMPARE(mouse.count(), 1);
        // The arguments are button, shift and x. A right button with Shift gives 2 and 1, and x is
        // in twips of the point in the list's own coordinates, so the viewport's offset is added.
        QCOMPARE(mouse.at(0).at(0).toInt(), 2);
        QCOMPARE(mouse.at(0).at(1).toInt(), 1);
        QCOMPARE(mouse.at(0).at(2).toDouble(), PxToTwips(onRow.x() + l.lvw.viewport()->x()));
        QTest::mouseClick(l.lvw.viewport(), Qt::LeftButton, {}, onRow);
        QCOMPARE(itemClick.count(), 1);
        QTest::mouseDClick(l.lvw.viewport(), Qt::LeftButton, {}, onRow);
        QCOMPARE(dbl.count(), 1);
    }

    // The Menu key and Shift+F10 are a right press on the selected line (the current one when it is selected),
    // brought into view; with no line selected, nothing.
    void menuKeysPressOnTheSelectedLine_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("selected");   // 0-based row; -1 none
        QTest::newRow("Menu") << int(Qt::Key_Menu) << 0 << 3;
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << 57;
        // A selected value of -2 selects row 0 but expects no press, because F10 without Shift is
        // not a menu key. -1 selects nothing.
        QTest::newRow("F10 alone") << int(Qt::Key_F10) << 0 << -2;
        QTest::newRow("nothing selected") << int(Qt::Key_Menu) << 0 << -1;
    }
    void menuKeysPressOnTheSelectedLine()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, selected);
        ThreeColumnList l;
        for (int i = 0; i < 80; ++i)
            l.add(QStringLiteral("fila %1").arg(i));
        if (selected != -1)
            l.lvw.ListItems()(qMax(selected, 0) + 1).setSelected(true);
        QSignalSpy mouse(&l.lvw, &ListView::MouseDown);
        QTest::keyClick(&l.lvw, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (selected < 0) {
            QCOMPARE(mouse.count(), 0);
            return;
        }
        QCOMPARE(mouse.count(), 1);
        QCOMPARE(mouse.at(0).at(0).toInt(), 2);
        // Turns the reported x and y from twips in the list's coordinates back into viewport
        // pixels. For row 57 of 80 the point is in view only if the key scrolled to it.
        const QPoint enVista = QPoint(TwipsToPx(mouse.at(0).at(2).toDouble()), TwipsToPx(mouse.at(0).at(3).toDouble()))
                             - l.lvw.viewport()->pos();
        QVERIFY(l.lvw.viewport()->rect().contains(enVista));
        QCOMPARE(l.lvw.indexAt(enVista).row(), selected);
    }

    void paintHoldEndsOnEveryWayOut()
    {
        ListView lvw;
        {
            // Updates stay off while a PaintHold lives. They come back at scope exit, when an
            // exception leaves the scope, and on release().
            PaintHold hold(&lvw);
            QVERIFY(!lvw.updatesEnabled());
        }
        QVERIFY(lvw.updatesEnabled());
        try {
            PaintHold hold(&lvw);
            throw std::runtime_error("load failed");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(lvw.updatesEnabled());
        PaintHold early(&lvw);
        early.release();
        QVERIFY(lvw.updatesEnabled());
    }

    void hundredThousandRowsAddedAndSorted()
    {
        ListView lvw;
        lvw.resize(600, 400);
        for (int c = 0; c < 16; ++c)
            lvw.ColumnHeaders().Add("", QStringLiteral("C%1").arg(c), c == 1 ? 0 : 900);
        lvw.setCheckboxes(true);
        lvw.show();
        const int n = 100000;
        {
            PaintHold hold(&lvw);
            for (int i = 0; i < n; ++i) {
                ListItem item = lvw.ListItems().Add();
                item.setSmallIcon(106);
                for (int c = 1; c < 16; ++c)
                    item.setSubItems(c, QString::number((i * 7919 + c) % n));
                item.setChecked(i % 3 == 0);
            }
        }
        QCOMPARE(lvw.ListItems().Count(), n);
        lvw.setSortKey(2);
        lvw.setSorted(true);
        // Sorting is by text, so "0", "1", "10" come first and "99999" is last.
        QCOMPARE(lvw.ListItems()(1).SubItems(2), QString("0"));
        QCOMPARE(lvw.ListItems()(2).SubItems(2), QString("1"));
        QCOMPARE(lvw.ListItems()(3).SubItems(2), QString("10"));
        QCOMPARE(lvw.ListItems()(n).SubItems(2), QString("99999"));
        lvw.ListItems()(n).EnsureVisible();
        QCOMPARE(lvw.model()->rowCount(), n);
        // Lets the view act on the pending sort and scroll before the test ends.
        QCoreApplication::processEvents();
    }
};

QTEST_MAIN(TestListView)
#include "tst_ui_listview.moc"

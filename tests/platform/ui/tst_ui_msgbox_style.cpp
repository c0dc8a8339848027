// Style numbers read into buttons, icon, default and escape answers; the Qt box built from them; the
// error dialog's text and the file-dialog filter.
#include "platform/ui/MsgBoxStyle.h"
#include "platform/ui/OperatorDialogs.h"
#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTest>

using namespace ui;

// Qt Test runs each private slot as a test; a slot named X_data fills a table whose rows the slot
// X reads back with QFETCH, once per row.
class TestMsgBoxStyle : public QObject {
    Q_OBJECT
private slots:
    // Each row gives style flags OR'd together and the expected layout: the answers in button
    // order, the icon (0 for none), and the answers for Enter and for Escape.
    void decode_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("defaultAnswer");
        QTest::addColumn<int>("escapeAnswer");
        QTest::newRow("0") << 0 << QList<int>{vbOK} << 0 << int(vbOK) << int(vbOK);
        QTest::newRow("18 abort/retry/ignore critical")
            << 18 << QList<int>{vbAbort, vbRetry, vbIgnore} << int(vbCritical) << int(vbAbort) << int(vbAbort);
        QTest::newRow("Yes/No question default No") << (vbYesNo | vbQuestion | vbDefaultButton2)
                                                    << QList<int>{vbYes, vbNo} << int(vbQuestion) << int(vbNo)
                                                    << int(vbNo);
        QTest::newRow("Yes/No/Cancel third default") << (vbYesNoCancel | vbDefaultButton3)
                                                     << QList<int>{vbYes, vbNo, vbCancel} << 0 << int(vbCancel)
                                                     << int(vbCancel);
        // Where Cancel is among the buttons it is the escape answer, while the default stays the
        // first button unless a default flag moves it.
        QTest::newRow("OK/Cancel exclamation") << (vbOKCancel | vbExclamation) << QList<int>{vbOK, vbCancel}
                                               << int(vbExclamation) << int(vbOK) << int(vbCancel);
        QTest::newRow("Retry/Cancel information") << (vbRetryCancel | vbInformation)
                                                  << QList<int>{vbRetry, vbCancel} << int(vbInformation)
                                                  << int(vbRetry) << int(vbCancel);
        // A default flag pointing past the last button falls back to the first, so a one-button OK
        // box keeps OK as default and escape.
        QTest::newRow("default beyond the buttons") << (vbOKOnly | vbDefaultButton3) << QList<int>{vbOK} << 0
                                                    << int(vbOK) << int(vbOK);
    }
    void decode()
    {
        QFETCH(int, style);
        QFETCH(QList<int>, answers);
        QFETCH(int, icon);
        QFETCH(int, defaultAnswer);
        QFETCH(int, escapeAnswer);
        const MsgBoxLayout layout = decodeMsgStyle(style);
        QCOMPARE(layout.answers, answers);
        QCOMPARE(layout.icon, icon);
        QCOMPARE(layout.defaultAnswer, defaultAnswer);
        QCOMPARE(layout.escapeAnswer, escapeAnswer);
    }

    // OK alone maps to an empty word, while every other answer has its Spanish caption.
    void answerWords()
    {
        QCOMPARE(answerWord(vbOK), QString());
        QCOMPARE(answerWord(vbRetry), QString("Reintentar"));
        QCOMPARE(answerWord(vbIgnore), QString("Ignorar"));
        QCOMPARE(answerWord(vbAbort), QString("Abortar"));
        QCOMPARE(answerWord(vbCancel), QString("Cancelar"));
        QCOMPARE(answerWord(vbYes), QString("Sí"));
        QCOMPARE(answerWord(vbNo), QString("No"));
    }

    // The real box, shown offscreen and answered by clicking: default button, title and answer.
    void qtMessageBoxAnswersWithTheClickedButton()
    {
        // The box is expected to take the application's display name as its title, which the check
        // on the captured title relies on.
        QApplication::setApplicationDisplayName("Conciliación");
        QString title;
        QString defaultCaption;
        // A zero-delay timer fires only once MsgBox has entered the box's modal loop, so the
        // lambda finds the box as the active modal widget and answers it from inside.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            // Captions carry the '&' mnemonic marker, so the default is compared as "&No" and the
            // button to click is found as "&Sí".
            defaultCaption = box->defaultButton()->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == "&Sí")
                    b->click();
        });
        QtDialogs qt;
        // No is the default here, yet the clicked Sí must come back as vbYes: the answer follows
        // the click, not the default.
        QCOMPARE(qt.MsgBox("¿Confirma?", vbYesNo | vbQuestion | vbDefaultButton2), int(vbYes));
        QCOMPARE(title, QString("Conciliación"));
        QCOMPARE(defaultCaption, QString("&No"));
    }

    // Each button answers to its first letter, as the operator reads it underlined.
    void qtMessageBoxAnswersToTheButtonsLetter_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        // Rows whose key names a non-default button (Sí with No as default, Aceptar with Cancelar
        // as default) show the letter picks its own button rather than the default.
        QTest::newRow("Sí") << int(vbYesNo | vbDefaultButton2) << int(Qt::Key_S) << int(vbYes);
        QTest::newRow("No") << int(vbYesNo) << int(Qt::Key_N) << int(vbNo);
        QTest::newRow("Cancelar") << int(vbYesNoCancel) << int(Qt::Key_C) << int(vbCancel);
        QTest::newRow("Aceptar") << int(vbOKCancel | vbDefaultButton2) << int(Qt::Key_A) << int(vbOK);
        QTest::newRow("Reintentar") << int(vbAbortRetryIgnore) << int(Qt::Key_R) << int(vbRetry);
        QTest::newRow("Ignorar") << int(vbAbortRetryIgnore) << int(Qt::Key_I) << int(vbIgnore);
    }
    void qtMessageBoxAnswersToTheButtonsLetter()
    {
        QFETCH(int, style);
        QFETCH(int, key);
        QFETCH(int, answer);
        bool respondio = false;
        QTimer::singleShot(0, [&] {
            // The QPointer turns null if the box is destroyed after the key press, so the wait
            // below can test it safely either way.
            QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QTest::keyClick(box, Qt::Key(key));
            // respondio is true only if the box closed or hid within ten seconds of the key.
            respondio = QTest::qWaitFor([&] { return !box || !box->isVisible(); }, 10000);
            // A box that did not take the letter is closed, so that the test goes on to fail.
            if (box && box->isVisible())
                box->done(0);
        });
        QtDialogs qt;
        const int dada = qt.MsgBox(QStringLiteral("¿Confirma?"), style);
        QVERIFY(respondio);
        QCOMPARE(dada, answer);
    }

    // A description that looks like markup is shown as the text it is.
    void qtMessageBoxShowsPlainText()
    {
        // The text mixes tags, an image reference and an ampersand; formato starts as RichText so
        // the check fails unless the box really switched to plain text.
        const QString texto = "Desea informar el articulo <b>Tornillo</b> <img src=\"x.png\"> & Cia?";
        Qt::TextFormat formato = Qt::RichText;
        QString mostrado;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            formato = box->textFormat();
            mostrado = box->text();
            box->buttons().first()->click();
        });
        QtDialogs qt;
        qt.MsgBox(texto, vbOKOnly);
        QCOMPARE(formato, Qt::PlainText);
        QCOMPARE(mostrado, texto);
    }

    // Titled with where the failure happened, which its text does not repeat.
    void qtMessageBoxEscapeGivesTheEscapeAnswer()
    {
        QString titulo, texto;
        QTimer::singleShot(0, [&] {
            titulo = QApplication::activeModalWidget()->windowTitle();
            texto = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->text();
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
        });
        QtDialogs qt;
        // The error fields {5, "x", "y"} appear in the text as number, description and source, and
        // Escape closes the dialog with vbAbort.
        QCOMPARE(qt.ErrorDialog({5, "x", "y"}, "Brenquil - Grabar"), int(vbAbort));
        QCOMPARE(titulo, QString("Brenquil - Grabar"));
        QCOMPARE(texto, QString("Error 5: x\nOrigen: y"));
    }

    void errorText()
    {
        // Only containment is checked, so the layout of the text may change; the negative number
        // must keep its sign.
        const QString text = errorDialogText({-2147217900, "Incorrect syntax", "Microsoft OLE DB"});
        QVERIFY(text.contains("-2147217900"));
        QVERIFY(text.contains("Incorrect syntax"));
        QVERIFY(text.contains("Microsoft OLE DB"));
    }

    void fileFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qt");
        // A "description|patterns" pair becomes "description (patterns)", with the space before
        // the bar dropped.
        QTest::newRow("one pair") << "Base de Datos de Microsoft Access |*.MDB" << "Base de Datos de Microsoft Access (*.MDB)";
        // Semicolons between patterns become spaces, and successive pairs are joined with ";;".
        QTest::newRow("two pairs") << "Texto|*.txt;*.csv|Todos|*.*" << "Texto (*.txt *.csv);;Todos (*.*)";
        // Text with no bar is already in Qt's form and passes through unchanged, as does the empty
        // filter.
        QTest::newRow("already Qt") << "Images (*.png)" << "Images (*.png)";
        QTest::newRow("empty") << "" << "";
    }
    void fileFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, qt);
        QCOMPARE(qtFileFilter(filter), qt);
    }
};

// QTEST_MAIN builds a QApplication, which the message-box tests need; the moc include supplies the
// meta-object code for a Q_OBJECT class defined in this source file.
QTEST_MAIN(TestMsgBoxStyle)
#include "tst_ui_msgbox_style.moc"

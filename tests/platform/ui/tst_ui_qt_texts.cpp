// Qt's own texts speak the suite's Spanish once the program's application object is made, whatever the
// station's language: the edit menu of a text field, opened as the operator opens it.

#include "MainConGuardia.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

class TstUiQtTexts : public QObject {
    Q_OBJECT

private slots:
    void theEditMenuOfAFieldIsSpanish()
    {
        QLineEdit campo(QStringLiteral("texto"));
        campo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&campo));
        campo.selectAll();
        QContextMenuEvent pedido(QContextMenuEvent::Keyboard, QPoint(5, 5), campo.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&campo, &pedido);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QStringList entradas;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                entradas << a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
        menu->close();
        QCOMPARE(entradas, (QStringList{"Deshacer", "Rehacer", "Cortar", "Copiar", "Pegar", "Borrar",
                                        "Seleccionar todo"}));
    }
};

CONC_TEST_MAIN_CON_GUARDIA(TstUiQtTexts)
#include "tst_ui_qt_texts.moc"

// The dashboard window tests' start-up, in one place.

#include "TableroDePrueba.h"

#include "dashboard/ArbolCuentas.h"
#include "platform/browser/WebBrowser.h"
#include "platform/suite/PictureBox.h"

#include <QPushButton>

// Runs once before the first test: makes the company through the overridable crearEmpresa, hands
// the one window the company's launch parameters, then loads it with arrancar and lets the
// subclass act through alAbrir.
void TableroDePrueba::initTestCase()
{
    QVERIFY(crearEmpresa());
    w = &tablero::Tablero();
    w->Parametros = empresa.lanzamiento;
    arrancar();
    alAbrir();
}

void TableroDePrueba::arrancar()
{
    // No prompt is scripted, so verifyDone after loading fails if any prompt came up on the way.
    ui::ScriptedDialogs sinPreguntas;
    w->Form_Initialize();
    QVERIFY(sinPreguntas.verifyDone());
}

bool TableroDePrueba::libre() const
{
    return !w->Escribiendo() && !w->wbExplorer->Cargando() && !w->Pic->isVisible() && !w->cmdCancelar->isVisible()
           && w->TreeV->isEnabled();
}

ui::Node TableroDePrueba::nodoDeCuenta(const char* cuenta) const
{
    return w->TreeV->Nodes().Item(QStringLiteral("A") + QLatin1String(cuenta));
}

QTreeWidgetItem* TableroDePrueba::itemDeCuenta(const QString& codigo) const
{
    // Searching "11 - " rather than "11" keeps a row such as "110 - ..." from matching; an empty
    // code searches for the root's text instead.
    const QString texto = codigo.isEmpty() ? QString::fromLatin1(tablero::kTextoRaiz) : codigo + QStringLiteral(" - ");
    const QList<QTreeWidgetItem*> hallados = w->TreeV->findItems(texto, Qt::MatchStartsWith | Qt::MatchRecursive);
    return hallados.isEmpty() ? nullptr : hallados.first();
}

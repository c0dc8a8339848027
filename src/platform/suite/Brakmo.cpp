// The command bar: its buttons, their flags and keys, and the click each raises.

#include "Brakmo.h"

#include "platform/ui/Keys.h"
#include "platform/ui/OrdenEnCurso.h"

#include <QAction>
#include <QStyle>
#include <QToolButton>
#include <array>

namespace suite {

namespace {

// F(n) gives the key code of function key n, counting from vbKeyF1: F(5) is vbKeyF1 + 4, and the
// tooltip code turns that back into 5 with tecla - F(1) + 1.
constexpr int F(int n)
{
    return ui::vbKeyF1 + n - 1;
}

// flag is the number the flag methods and kNombres use, and it is independent of bar order; clave
// becomes both the action's object name and its data.
struct DefBoton {
    const char* clave;
    const char* titulo;
    QStyle::StandardPixmap icono;
    int flag;
    int tecla;   // key code; 0: none
};

// In bar order; a separator goes before CONSULTAR and before CERRAR.
constexpr std::array<DefBoton, Brakmo::kCantidadFlags> kBotones{{
    {"NUEVO", "Nuevo", QStyle::SP_FileIcon, 8, F(2)},
    {"GRABAR", "Grabar", QStyle::SP_DialogSaveButton, 7, F(5)},
    {"BORRAR", "Borrar", QStyle::SP_TrashIcon, 1, F(3)},
    {"CANCELAR", "Cancelar", QStyle::SP_DialogCancelButton, 6, F(7)},
    {"CONSULTAR", "Consultar", QStyle::SP_FileDialogContentsView, 2, F(6)},
    {"REPORTE", "Reporte", QStyle::SP_FileDialogDetailedView, 3, F(8)},
    {"PLANILLA", "Planilla", QStyle::SP_FileDialogListView, 4, 0},
    {"CERRAR", "Cerrar", QStyle::SP_DialogCloseButton, 5, 0},
}};

// Property names by flag number (index 0 unused).
constexpr std::array<const char*, Brakmo::kCantidadFlags + 1> kNombres{{
    "", "borrarenabled", "consultaenabled", "reporteenabled", "planillaenabled", "cerrarenabled",
    "cancelarenabled", "grabarenabled", "nuevoenabled",
}};

// Linear search of kBotones by flag number; numbers no button carries (0, or anything above 8)
// give nullptr.
const DefBoton* defDeFlag(int numero)
{
    for (const DefBoton& d : kBotones)
        if (d.flag == numero)
            return &d;
    return nullptr;
}

// Raises the button's click as the command the operator knows by its caption, whichever road (the button, its
// key) gave it.
void pulsar(Brakmo& barra, const QAction& boton)
{
    // orden lives until the function returns, so it spans the emit; its text comes from the
    // button's caption and tooltip.
    const ui::OrdenEnCurso orden(ui::lugarEn(barra.window(), ui::textoDeOrden(boton.text(), boton.toolTip())));
    emit barra.click(boton.data().toString());
}

} // namespace

Brakmo::Brakmo(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("Brakmo1"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const DefBoton& d : kBotones) {
        const QString clave = QString::fromLatin1(d.clave);
        // Separators go before CONSULTAR and CERRAR, so the bar shows three groups.
        if (clave == QLatin1String("CONSULTAR") || clave == QLatin1String("CERRAR"))
            addSeparator();
        QAction* boton = addAction(style()->standardIcon(d.icono), QString::fromLatin1(d.titulo));
        boton->setObjectName(clave);
        // The object name lets Boton find the action by clave, and the data is the text click
        // emits.
        boton->setData(clave);
        // A button with key F(5) gets the tooltip "[F5] Grabar"; buttons with key 0 get the
        // caption alone.
        const QString tecla = d.tecla ? QStringLiteral("[F%1] ").arg(d.tecla - F(1) + 1) : QString();
        boton->setToolTip(tecla + QString::fromLatin1(d.titulo));
        // The button and TeclaPulsada both reach pulsar, so each raises the same click.
        connect(boton, &QAction::triggered, this, [this, boton] { pulsar(*this, *boton); });
    }
    // The buttons' widgets exist only now, so the stored style is applied to them here.
    setStyleBar(m_styleBar);
}

QStringList Brakmo::Claves()
{
    QStringList claves;
    for (const DefBoton& d : kBotones)
        claves << QString::fromLatin1(d.clave);
    return claves;
}

QAction* Brakmo::Boton(const QString& clave) const
{
    // Trimming and uppercasing let " grabar" find GRABAR; empty text returns nullptr before any
    // search is made.
    const QString buscada = clave.trimmed().toUpper();
    if (buscada.isEmpty())
        return nullptr;
    return findChild<QAction*>(buscada, Qt::FindDirectChildrenOnly);
}

QString Brakmo::ClaveDeFlag(int numero)
{
    const DefBoton* d = defDeFlag(numero);
    return d ? QString::fromLatin1(d->clave) : QString();
}

QString Brakmo::NombreDeFlag(int numero)
{
    // Index 0 of kNombres is unused, so only 1 to kCantidadFlags give a name.
    return numero >= 1 && numero <= kCantidadFlags ? QString::fromLatin1(kNombres[numero]) : QString();
}

int Brakmo::NumeroDeFlag(const QString& nombreOClave)
{
    const QString texto = nombreOClave.trimmed();
    // Either form matches, case-insensitively: "GrabarEnabled" and "grabar" both give 7; no match
    // gives 0.
    for (int n = 1; n <= kCantidadFlags; ++n)
        if (texto.compare(QLatin1String(kNombres[n]), Qt::CaseInsensitive) == 0
            || texto.compare(ClaveDeFlag(n), Qt::CaseInsensitive) == 0)
            return n;
    return 0;
}

int Brakmo::NumeroDeId(qint64 id)
{
    // kIdPrimerFlag maps to flag 1 and kIdPrimerFlag + 7 to flag 8; ids outside that range give 0.
    const qint64 n = id - kIdPrimerFlag + 1;
    return n >= 1 && n <= kCantidadFlags ? int(n) : 0;
}

bool Brakmo::Flag(int numero) const
{
    const QAction* boton = Boton(ClaveDeFlag(numero));
    // A flag number with no button reads as disabled.
    return boton && boton->isEnabled();
}

void Brakmo::setFlag(int numero, bool habilitado)
{
    if (QAction* boton = Boton(ClaveDeFlag(numero)))
        boton->setEnabled(habilitado);
}

QString Brakmo::ClaveDeTecla(int KeyCode)
{
    // Without this check, a key code of 0 would match buttons that have no key.
    if (KeyCode == 0)
        return {};
    for (const DefBoton& d : kBotones)
        if (d.tecla == KeyCode)
            return QString::fromLatin1(d.clave);
    return {};
}

void Brakmo::TeclaPulsada(int& KeyCode)
{
    QAction* boton = Boton(ClaveDeTecla(KeyCode));
    if (!boton || !boton->isEnabled() || !boton->isVisible())
        return;
    // The key is consumed (set to 0) only when an enabled, visible button takes it; otherwise it
    // stays with the caller.
    KeyCode = 0;
    pulsar(*this, *boton);
}

void Brakmo::setStyleBar(double estilo)
{
    m_styleBar = estilo;
    // A nonzero style turns on auto-raise; actions without a QToolButton widget, such as
    // separators, are skipped.
    for (QAction* boton : actions())
        if (auto* b = qobject_cast<QToolButton*>(widgetForAction(boton)))
            b->setAutoRaise(estilo != 0);
}

} // namespace suite

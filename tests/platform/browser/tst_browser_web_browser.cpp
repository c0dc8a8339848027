// The browser control on real pages in a temporary folder: a Windows-1252 page reads back with its accents;
// the program's own navigation and every clicked link pass the before-navigate handler first; a cancelled
// link never loads and raises no download-complete; an allowed one loads; a link refused while a page loads
// leaves that page to load whole, asked for again once, and once more for each further click of the operator's
// own, by the mouse or the keys in the view and not in another window (a page that clicks it by itself on every
// load is asked for twice at most), and a load the engine stops ends; a redirect is not taken for such a link;
// a page rewritten under the same name shows its new text when navigated to again; a script in a page never
// runs, and a frame's address is asked for like a link and never loads in the frame. Pages that must still be
// loading when the test acts arrive slowly, in parts (ServidorLento.h).

#include "platform/browser/WebBrowser.h"
#include "platform/suite/Windows1252.h"
#include "ServidorLento.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <QTest>
#include <QWebEngineLoadingInfo>
#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>

namespace {

void escribir(const QString& ruta, const QString& html)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(suite::toWindows1252(html));
}

// What an expression reads in the page on show.
QVariant leer(web::WebBrowser& b, const QString& expresion)
{
    // An answer that comes after the wait gave up goes nowhere.
    const auto respuesta = std::make_shared<std::optional<QVariant>>();
    b.vista()->page()->runJavaScript(expresion, QWebEngineScript::ApplicationWorld,
                                     [respuesta](const QVariant& v) { *respuesta = v; });
    if (!QTest::qWaitFor([&] { return respuesta->has_value(); }, 20000))
        return QStringLiteral("<no answer>");
    return **respuesta;
}

// What the page on show reads as text.
QString textoVisible(web::WebBrowser& b)
{
    return leer(b, QStringLiteral("document.body ? document.body.innerText : ''")).toString();
}

const int kFilasGrande = 100000;

// A page of many rows, that takes the page process a while to lay out, with a link above them.
void escribirGrande(const QString& ruta)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<HTML><BODY><A id=tc HREF=_TC_FC_SUCURSAL_0001_NUMERO_00000010_LETRA_A>fc</A><TABLE>");
    const QByteArray fila = "<TR><TD>fila</TD><TD>1234,56</TD><TD>descripcion larga de la fila</TD></TR>\r\n";
    for (int i = 0; i < kFilasGrande; ++i)
        f.write(fila);
    f.write("</TABLE></BODY></HTML>");
}

// A page that arrives in parts: a link first, then rows in parts, as the program writes a report.
const int kFilasEnPartes = 200;

QList<QByteArray> paginaEnPartes()
{
    QList<QByteArray> partes{"<HTML><BODY><A id=tc HREF=_TC_FC_SUCURSAL_0001_NUMERO_00000010_LETRA_A>fc</A><TABLE>"};
    for (int i = 0; i < 10; ++i)
        partes << QByteArray("<TR><TD>fila</TD><TD>1234,56</TD></TR>\r\n").repeated(kFilasEnPartes / 10);
    partes << "</TABLE></BODY></HTML>";
    return partes;
}

// The voucher link of those pages, as the handler gets it.
QString enlaceLento()
{
    return ServidorLento::Direccion(QStringLiteral("/_TC_FC_SUCURSAL_0001_NUMERO_00000010_LETRA_A")).toString();
}

// Has the page click its link as soon as it has read it, while the rest is still to come, on every load until the
// script is removed.
QWebEngineScript clicAlLeerElEnlace(web::WebBrowser& b)
{
    QWebEngineScript guion;
    guion.setInjectionPoint(QWebEngineScript::DocumentCreation);
    guion.setWorldId(QWebEngineScript::ApplicationWorld);
    guion.setSourceCode(QStringLiteral("new MutationObserver(function (m, o) {"
                                       "  var a = document.getElementById('tc'); if (a) { o.disconnect(); a.click(); }"
                                       "}).observe(document, {childList: true, subtree: true});"));
    b.vista()->page()->scripts().insert(guion);
    return guion;
}

// Where the link of the load under way shows, once the page has read it: the first time it is seen in a document
// (each load the control asks for is a document of its own); (-1, -1) when no new document shows it.
QPoint enlaceDeLaCargaNueva(web::WebBrowser& b)
{
    QRect donde;
    const bool visto = QTest::qWaitFor(
        [&] {
            const QVariantList r = leer(b, QStringLiteral("(function () { var a = document.getElementById('tc');"
                                                          "  if (!a || document.visto) return [];"
                                                          "  document.visto = true; var r = a.getBoundingClientRect();"
                                                          "  return [r.left, r.top, r.width, r.height]; })()"))
                                       .toList();
            if (r.size() != 4)
                return false;
            donde = QRectF(r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble()).toRect();
            return true;
        },
        20000);
    return visto ? donde.center() : QPoint(-1, -1);
}

// The page process of the page on show, once there is one.
qint64 procesoDePagina(web::WebBrowser& b)
{
    if (!QTest::qWaitFor([&] { return b.vista()->page()->renderProcessPid() > 0; }, 10000))
        return 0;
    return b.vista()->page()->renderProcessPid();
}

bool procesoVivo(qint64 pid)
{
    return QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

void clic(web::WebBrowser& b, const QString& idEnlace)
{
    b.vista()->page()->runJavaScript(QStringLiteral("document.getElementById('%1').click()").arg(idEnlace),
        QWebEngineScript::ApplicationWorld);
}

// The ends the engine reports of the navigations to an address.
int finalesDe(const QList<QWebEngineLoadingInfo>& informes, const QString& url)
{
    return int(std::count_if(informes.begin(), informes.end(), [&](const QWebEngineLoadingInfo& i) {
        return i.url().toString() == url && i.status() != QWebEngineLoadingInfo::LoadStartedStatus;
    }));
}

// The voucher link of the pages, as the handler gets it from a page in `carpeta`.
QString enlaceComprobante(const QTemporaryDir& carpeta)
{
    return QUrl::fromLocalFile(carpeta.filePath(QStringLiteral("_TC_FC_SUCURSAL_0001_NUMERO_00000010_LETRA_A"))).toString();
}

// A browser on show whose handler records every address and refuses the voucher links.
struct NavegadorQueRehusa {
    web::WebBrowser b;
    QStringList pedidas;
    QSignalSpy completas{&b, &web::WebBrowser::DownloadComplete};

    std::function<void(const QString&)> alPedir;   // runs as the handler answers

    NavegadorQueRehusa()
    {
        b.resize(400, 300);
        b.show();
        b.setBeforeNavigate2([this](const QString& url, bool& cancel) {
            pedidas << url;
            cancel = url.contains(QLatin1String("_TC_"));
            if (alPedir)
                alPedir(url);
        });
    }
};

} // namespace

class TstWebBrowser : public QObject {
    Q_OBJECT

private:
    QTemporaryDir carpeta;
    QString pagina;
    QString otra;

private slots:
    void initTestCase()
    {
        QVERIFY(carpeta.isValid());
        pagina = carpeta.filePath(QStringLiteral("BSC01CBTEctable.htm"));
        otra = carpeta.filePath(QStringLiteral("otra.htm"));
        // No charset the engine can read: the control's default encoding decides.
        escribir(pagina, QStringLiteral("<HTML><HEAD><TITLE>x</TITLE></HEAD><BODY>Asiento N°: Matrícula "
                                        "Año<br><A id=tc HREF=_TC_FC_SUCURSAL_0001_NUMERO_00000010_LETRA_A>fc</A>"
                                        "<br><A id=otra HREF=otra.htm>otra</A></BODY></HTML>"));
        escribir(otra, QStringLiteral("<HTML><BODY>Página dos</BODY></HTML>"));
    }

    void navigateAsksTheHandlerThenLoadsAndReadsWindows1252()
    {
        web::WebBrowser b;
        b.resize(400, 300);
        b.show();
        QStringList pedidas;
        b.setBeforeNavigate2([&](const QString& url, bool& cancel) {
            pedidas << url;
            QVERIFY(!cancel);
        });
        QSignalSpy completas(&b, &web::WebBrowser::DownloadComplete);
        b.Navigate(QStringLiteral("file://") + pagina);
        QCOMPARE(pedidas, QStringList{QUrl::fromLocalFile(pagina).toString()});
        QVERIFY(completas.wait(20000));
        QCOMPARE(textoVisible(b).left(33), QStringLiteral("Asiento N°: Matrícula Año\nfc\notra"));
        QCOMPARE(b.LocationURL(), QUrl::fromLocalFile(pagina).toString());
    }

    void cancelledNavigateLoadsNothing()
    {
        web::WebBrowser b;
        b.setBeforeNavigate2([](const QString&, bool& cancel) { cancel = true; });
        QSignalSpy completas(&b, &web::WebBrowser::DownloadComplete);
        b.Navigate(pagina);
        QTest::qWait(500);
        QCOMPARE(completas.count(), 0);
        QCOMPARE(b.LocationURL(), QString());
    }

    void aCancelledLinkNeverLoadsAndAnAllowedOneDoes()
    {
        NavegadorQueRehusa n;
        web::WebBrowser& b = n.b;
        QSignalSpy& completas = n.completas;
        QStringList& pedidas = n.pedidas;
        b.Navigate(pagina);
        QVERIFY(completas.wait(20000));
        completas.clear();
        pedidas.clear();

        QList<QWebEngineLoadingInfo> informes;
        connect(b.vista()->page(), &QWebEnginePage::loadingChanged, &b,
                [&](const QWebEngineLoadingInfo& i) { informes << i; });
        const QString enlace = enlaceComprobante(carpeta);
        clic(b, QStringLiteral("tc"));
        QTRY_COMPARE_WITH_TIMEOUT(pedidas.size(), 1, 20000);
        QCOMPARE(pedidas.first(), enlace);
        // Once the engine has dropped the link's navigation, nothing loaded.
        QTRY_VERIFY_WITH_TIMEOUT(finalesDe(informes, enlace) > 0, 20000);
        QCOMPARE(completas.count(), 0);
        QVERIFY(!b.Cargando());
        QCOMPARE(b.LocationURL(), QUrl::fromLocalFile(pagina).toString());

        clic(b, QStringLiteral("otra"));
        QVERIFY(completas.wait(20000));
        QCOMPARE(pedidas.size(), 2);
        QCOMPARE(b.LocationURL(), QUrl::fromLocalFile(otra).toString());
        QTRY_COMPARE_WITH_TIMEOUT(textoVisible(b), QStringLiteral("Página dos"), 20000);
    }

    void aRewrittenPageShowsItsNewText()
    {
        // A blank and a "#" in the name are part of it.
        const QString ruta = carpeta.filePath(QStringLiteral("re escrita #1.htm"));
        escribir(ruta, QStringLiteral("<HTML><BODY>primera versión</BODY></HTML>"));
        web::WebBrowser b;
        b.resize(400, 300);
        b.show();
        QSignalSpy completas(&b, &web::WebBrowser::DownloadComplete);
        b.Navigate(ruta);
        QVERIFY(completas.wait(20000));
        QCOMPARE(textoVisible(b), QStringLiteral("primera versión"));

        escribir(ruta, QStringLiteral("<HTML><BODY>segunda versión</BODY></HTML>"));
        b.Navigate(QStringLiteral("file://") + ruta);
        QVERIFY(completas.wait(20000));
        QCOMPARE(textoVisible(b), QStringLiteral("segunda versión"));
        QCOMPARE(completas.count(), 2);
    }
    // A large page stopped while it loads: the load ends at once (one DownloadComplete, none later), the page
    // is dropped with the memory of its page process, and the browser takes the next navigation.
    void aLoadStoppedEndsAtOnceAndGivesItsMemoryBack()
    {
        const QString grande = carpeta.filePath(QStringLiteral("grande.htm"));
        escribirGrande(grande);
        web::WebBrowser b;
        b.resize(400, 300);
        b.show();
        QSignalSpy completas(&b, &web::WebBrowser::DownloadComplete);
        b.Navigate(grande);
        QVERIFY(b.Cargando());
        const qint64 proceso = procesoDePagina(b);
        QVERIFY(proceso > 0);
        QVERIFY(b.Stop());
        QCOMPARE(completas.count(), 1);
        QVERIFY(!b.Cargando());
        QVERIFY(!b.UltimaCargaCorrecta());
        QVERIFY(!b.Stop());
        QTRY_VERIFY_WITH_TIMEOUT(!procesoVivo(proceso), 10000);
        QCOMPARE(completas.count(), 1);
        QCOMPARE(b.LocationURL(), QString());
        b.Navigate(otra);
        QVERIFY(completas.wait(20000));
        QVERIFY(b.UltimaCargaCorrecta());
        QCOMPARE(textoVisible(b), QStringLiteral("Página dos"));
    }

    // A link clicked while a page loads stops that load in the engine, whatever the handler answers. Refused,
    // it changes nothing: the page loads whole and its load ends, once. And a load the engine stops by itself
    // ends too, unsuccessful. The page is slow because it arrives in parts; its rows wait until the link has
    // been asked for, so the click always lands while the page loads.
    void aLoadCutByARefusedLinkEndsWhole()
    {
        NavegadorQueRehusa n;
        web::WebBrowser& b = n.b;
        QSignalSpy& completas = n.completas;
        ServidorLento servidor(b.vista()->page()->profile());
        servidor.Pagina(QStringLiteral("/cortada.htm"), paginaEnPartes(), 50);
        const QString pagina = ServidorLento::Direccion(QStringLiteral("/cortada.htm")).toString();
        const QString enlace = enlaceLento();
        // Once only: the click goes when the link is answered, and the rest of the page with it.
        const QWebEngineScript guion = clicAlLeerElEnlace(b);
        servidor.Retener(true);
        n.alPedir = [&](const QString& url) {
            if (url == enlace) {
                b.vista()->page()->scripts().remove(guion);
                servidor.Soltar();
            }
        };
        b.Navigate(pagina);
        QTRY_COMPARE_WITH_TIMEOUT(completas.count(), 1, 60000);
        QVERIFY(!b.Cargando());
        QVERIFY(b.UltimaCargaCorrecta());
        QVERIFY(n.pedidas.contains(enlace));
        QCOMPARE(servidor.Pedidos(QStringLiteral("/cortada.htm")), 2);
        QCOMPARE(b.LocationURL(), pagina);
        QCOMPARE(leer(b, QStringLiteral("document.getElementsByTagName('TR').length")).toInt(), kFilasEnPartes);
        QCOMPARE(completas.count(), 1);

        servidor.Retener(true);
        b.Navigate(pagina);
        QVERIFY(b.Cargando());
        QTRY_VERIFY_WITH_TIMEOUT(b.vista()->page()->isLoading(), 20000);
        b.vista()->page()->triggerAction(QWebEnginePage::Stop);
        QTRY_COMPARE_WITH_TIMEOUT(completas.count(), 2, 20000);
        QVERIFY(!b.Cargando());
        QVERIFY(!b.UltimaCargaCorrecta());
    }

    // A page that clicks a refused link on every load is asked for again once: cut a second time, its load ends
    // unsuccessful with what it had read, and the control takes the next navigation.
    void aPageThatClicksARefusedLinkOnEveryLoadIsAskedForTwiceAtMost()
    {
        NavegadorQueRehusa n;
        web::WebBrowser& b = n.b;
        QSignalSpy& completas = n.completas;
        ServidorLento servidor(b.vista()->page()->profile());
        servidor.Pagina(QStringLiteral("/siempre.htm"), paginaEnPartes(), 50);
        clicAlLeerElEnlace(b);
        // Every load waits after its link, so every load is cut.
        servidor.Retener(true);
        b.Navigate(ServidorLento::Direccion(QStringLiteral("/siempre.htm")).toString());
        QTRY_COMPARE_WITH_TIMEOUT(completas.count(), 1, 30000);
        QVERIFY(!b.Cargando());
        QVERIFY(!b.UltimaCargaCorrecta());
        QCOMPARE(servidor.Pedidos(QStringLiteral("/siempre.htm")), 2);
        QCOMPARE(n.pedidas.count(enlaceLento()), 2);

        b.vista()->page()->scripts().clear();
        b.Navigate(otra);
        QTRY_COMPARE_WITH_TIMEOUT(completas.count(), 2, 20000);
        QVERIFY(b.UltimaCargaCorrecta());
        QCOMPARE(textoVisible(b), QStringLiteral("Página dos"));
        QCOMPARE(servidor.Pedidos(QStringLiteral("/siempre.htm")), 2);
    }

    // The operator who clicks a refused link again and again while a page loads is honoured every time: each
    // click that cuts the load has it asked for again, and the page ends whole. Real mouse clicks, on the view
    // where the link shows: a double or a triple click each landing on the load the one before had asked for
    // again (asked for once per click), and eight fast clicks on the first load.
    void refusedLinkClickedByTheOperatorAgainAndAgain_data()
    {
        QTest::addColumn<int>("clics");
        QTest::addColumn<bool>("deUnaVez");
        QTest::newRow("double, each on the load asked for again") << 2 << false;
        QTest::newRow("triple, each on the load asked for again") << 3 << false;
        QTest::newRow("eight fast") << 8 << true;
    }
    void refusedLinkClickedByTheOperatorAgainAndAgain()
    {
        QFETCH(int, clics);
        QFETCH(bool, deUnaVez);
        NavegadorQueRehusa n;
        web::WebBrowser& b = n.b;
        QSignalSpy& completas = n.completas;
        ServidorLento servidor(b.vista()->page()->profile());
        const QString ruta = QStringLiteral("/clics.htm");
        servidor.Pagina(ruta, paginaEnPartes(), 50);
        // Every load waits after its link, until the clicks have been answered.
        servidor.Retener(true);
        b.Navigate(ServidorLento::Direccion(ruta).toString());
        const auto enlaceNuevo = [&] { return enlaceDeLaCargaNueva(b); };
        if (deUnaVez) {
            const QPoint donde = enlaceNuevo();
            QVERIFY(donde.x() >= 0);
            for (int i = 0; i < clics; ++i)
                QTest::mouseClick(b.vista()->focusProxy(), Qt::LeftButton, {}, donde);
            QTRY_VERIFY_WITH_TIMEOUT(n.pedidas.count(enlaceLento()) > 0, 20000);
        } else {
            for (int i = 1; i <= clics; ++i) {
                const QPoint donde = enlaceNuevo();
                QVERIFY(donde.x() >= 0);
                QVERIFY(b.Cargando());
                QTest::mouseClick(b.vista()->focusProxy(), Qt::LeftButton, {}, donde);
                QTRY_COMPARE_WITH_TIMEOUT(n.pedidas.count(enlaceLento()), i, 20000);
                // Cut and asked for again, not ended.
                QTRY_VERIFY_WITH_TIMEOUT(servidor.Pedidos(ruta) == i + 1 || !completas.isEmpty(), 20000);
                QCOMPARE(completas.count(), 0);
                QCOMPARE(servidor.Pedidos(ruta), i + 1);
            }
        }
        servidor.Soltar();
        QTRY_COMPARE_WITH_TIMEOUT(completas.count(), 1, 30000);
        QVERIFY(!b.Cargando());
        QVERIFY(b.UltimaCargaCorrecta());
        QCOMPARE(b.LocationURL(), ServidorLento::Direccion(ruta).toString());
        QCOMPARE(leer(b, QStringLiteral("document.getElementsByTagName('TR').length")).toInt(), kFilasEnPartes);
        if (deUnaVez) {
            QVERIFY(servidor.Pedidos(ruta) >= 2);
            QVERIFY(servidor.Pedidos(ruta) <= clics + 1);
        } else {
            QCOMPARE(servidor.Pedidos(ruta), clics + 1);
        }
        QCOMPARE(completas.count(), 1);
    }

    // The operator's keys count as the clicks do, and only in the view: Enter on the focused link, each time on
    // the load the one before had asked for again, has the load asked for again each time, and the page ends
    // whole. Keys typed meanwhile in another window of the program are not the page's: a link the page clicks by
    // itself on each load after them has the load asked for again once only.
    void theOperatorsKeysCountInTheViewOnly_data()
    {
        QTest::addColumn<bool>("enLaVista");
        QTest::newRow("Enter on the link, twice") << true;
        QTest::newRow("keys in another window, then the page's own click, twice") << false;
    }
    void theOperatorsKeysCountInTheViewOnly()
    {
        QFETCH(bool, enLaVista);
        NavegadorQueRehusa n;
        web::WebBrowser& b = n.b;
        QSignalSpy& completas = n.completas;
        QLineEdit otraVentana;
        otraVentana.show();
        ServidorLento servidor(b.vista()->page()->profile());
        const QString ruta = QStringLiteral("/teclas.htm");
        servidor.Pagina(ruta, paginaEnPartes(), 50);
        // Every load waits after its link.
        servidor.Retener(true);
        b.Navigate(ServidorLento::Direccion(ruta).toString());
        for (int i = 1; i <= 2; ++i) {
            QVERIFY(enlaceDeLaCargaNueva(b).x() >= 0);
            QVERIFY(b.Cargando());
            if (enLaVista) {
                b.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&b));
                b.vista()->focusProxy()->setFocus();
                leer(b, QStringLiteral("document.getElementById('tc').focus()"));
                QTest::keyClick(b.vista()->focusProxy(), Qt::Key_Return);
            } else {
                otraVentana.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&otraVentana));
                QTest::keyClicks(&otraVentana, QStringLiteral("1101"));
                QTest::keyClick(&otraVentana, Qt::Key_Return);
                clic(b, QStringLiteral("tc"));
            }
            QTRY_COMPARE_WITH_TIMEOUT(n.pedidas.count(enlaceLento()), i, 20000);
            QTRY_VERIFY_WITH_TIMEOUT(servidor.Pedidos(ruta) == i + 1 || !completas.isEmpty(), 20000);
            if (!enLaVista && i == 2)
                break;
            // Cut and asked for again, not ended.
            QCOMPARE(completas.count(), 0);
            QCOMPARE(servidor.Pedidos(ruta), i + 1);
        }
        if (!enLaVista) {
            QCOMPARE(completas.count(), 1);
            QVERIFY(!b.Cargando());
            QVERIFY(!b.UltimaCargaCorrecta());
            QCOMPARE(servidor.Pedidos(ruta), 2);
            QCOMPARE(otraVentana.text(), QStringLiteral("11011101"));
            return;
        }
        servidor.Soltar();
        QTRY_COMPARE_WITH_TIMEOUT(completas.count(), 1, 30000);
        QVERIFY(b.UltimaCargaCorrecta());
        QCOMPARE(leer(b, QStringLiteral("document.getElementsByTagName('TR').length")).toInt(), kFilasEnPartes);
        QCOMPARE(servidor.Pedidos(ruta), 3);
        QCOMPARE(completas.count(), 1);
    }

    // A redirect during a load is asked for like a link but cuts nothing: refused, the load ends unsuccessful and
    // is not asked for again; allowed, its address loads.
    void aRedirectIsNotTakenForACuttingLink()
    {
        NavegadorQueRehusa n;
        web::WebBrowser& b = n.b;
        QSignalSpy& completas = n.completas;
        ServidorLento servidor(b.vista()->page()->profile());
        servidor.Redireccion(QStringLiteral("/desvio.htm"), QUrl(enlaceLento()));
        b.Navigate(ServidorLento::Direccion(QStringLiteral("/desvio.htm")).toString());
        QTRY_COMPARE_WITH_TIMEOUT(completas.count(), 1, 30000);
        QVERIFY(!b.Cargando());
        QVERIFY(!b.UltimaCargaCorrecta());
        QVERIFY(n.pedidas.contains(enlaceLento()));
        QCOMPARE(servidor.Pedidos(QStringLiteral("/desvio.htm")), 1);

        servidor.Pagina(QStringLiteral("/destino.htm"), {suite::toWindows1252(QStringLiteral("<HTML><BODY>Página "
                                                                                             "dos</BODY></HTML>"))},
                        50);
        const QUrl destino = ServidorLento::Direccion(QStringLiteral("/destino.htm"));
        servidor.Redireccion(QStringLiteral("/permitido.htm"), destino);
        b.Navigate(ServidorLento::Direccion(QStringLiteral("/permitido.htm")).toString());
        QTRY_COMPARE_WITH_TIMEOUT(completas.count(), 2, 30000);
        QVERIFY(b.UltimaCargaCorrecta());
        QCOMPARE(b.LocationURL(), destino.toString());
        QCOMPARE(textoVisible(b), QStringLiteral("Página dos"));
        QCOMPARE(servidor.Pedidos(QStringLiteral("/permitido.htm")), 1);
        QCOMPARE(completas.count(), 2);
    }

    // A page process that dies (as the system kills one out of memory) is told, on show or while loading; a
    // load under way ends unsuccessful and is never loaded again by itself.
    void aPageProcessThatDiesIsToldAndNotReloaded()
    {
        const QString grande = carpeta.filePath(QStringLiteral("grande.htm"));
        escribirGrande(grande);
        web::WebBrowser b;
        b.resize(400, 300);
        b.show();
        QStringList pedidas;
        b.setBeforeNavigate2([&](const QString& url, bool&) { pedidas << url; });
        QSignalSpy completas(&b, &web::WebBrowser::DownloadComplete);
        QSignalSpy perdidas(&b, &web::WebBrowser::PaginaPerdida);

        b.Navigate(otra);
        QVERIFY(completas.wait(20000));
        QVERIFY(b.UltimaCargaCorrecta());
        QCOMPARE(::kill(pid_t(procesoDePagina(b)), SIGKILL), 0);
        QVERIFY(perdidas.wait(10000));
        QCOMPARE(completas.count(), 1);
        QVERIFY(!b.UltimaCargaCorrecta());
        // Asked for again, the page shows in a new process.
        b.Navigate(otra);
        QVERIFY(completas.wait(20000));
        QVERIFY(b.UltimaCargaCorrecta());

        b.Navigate(grande);
        QVERIFY(b.Cargando());
        QCOMPARE(::kill(pid_t(procesoDePagina(b)), SIGKILL), 0);
        QTRY_COMPARE_WITH_TIMEOUT(perdidas.count(), 2, 10000);
        QCOMPARE(completas.count(), 3);
        QVERIFY(!b.Cargando());
        QVERIFY(!b.UltimaCargaCorrecta());
        QTest::qWait(1500);
        QCOMPARE(completas.count(), 3);
        QCOMPARE(b.vista()->page()->renderProcessPid(), 0);
        QCOMPARE(pedidas.size(), 3);
    }

    void aScriptInAPageDoesNothing()
    {
        const QString ruta = carpeta.filePath(QStringLiteral("guion.htm"));
        escribir(ruta, QStringLiteral("<HTML><BODY>texto <script>document.body.innerText = 'cambiado'</script>"
                                      "<img src=x onerror=\"document.body.innerText = 'cambiado'\"></BODY></HTML>"));
        web::WebBrowser b;
        b.resize(400, 300);
        b.show();
        QSignalSpy completas(&b, &web::WebBrowser::DownloadComplete);
        b.Navigate(ruta);
        QVERIFY(completas.wait(20000));
        QTest::qWait(300);
        QCOMPARE(textoVisible(b).trimmed(), QStringLiteral("texto"));
    }

    void aFrameAddressGoesThroughTheHandler()
    {
        const QString ruta = carpeta.filePath(QStringLiteral("marco.htm"));
        escribir(ruta, QStringLiteral("<HTML><BODY>con marco<iframe src=otra.htm></iframe></BODY></HTML>"));
        web::WebBrowser b;
        b.resize(400, 300);
        b.show();
        QStringList pedidas;
        b.setBeforeNavigate2([&](const QString& url, bool& cancel) {
            pedidas << url;
            cancel = url.endsWith(QLatin1String("otra.htm"));
        });
        QSignalSpy completas(&b, &web::WebBrowser::DownloadComplete);
        b.Navigate(ruta);
        QVERIFY(completas.wait(20000));
        QTRY_COMPARE_WITH_TIMEOUT(pedidas.size(), 2, 10000);
        QCOMPARE(pedidas.at(1), QUrl::fromLocalFile(otra).toString());
        QTest::qWait(300);
        // Cancelled: neither the frame nor the browser shows the other page.
        QCOMPARE(b.LocationURL(), QUrl::fromLocalFile(ruta).toString());
        QVERIFY(!textoVisible(b).contains(QStringLiteral("Página dos")));
    }
};

int main(int argc, char* argv[])
{
    web::WebBrowser::PrepararAplicacion();
    ServidorLento::RegistrarEsquema();
    QApplication app(argc, argv);
    TstWebBrowser t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_browser_web_browser.moc"

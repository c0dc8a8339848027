#include "WebBrowser.h"

#include "PaginaControlada.h"

#include <QCoreApplication>
#include <QChildEvent>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>
#include <utility>

namespace web {

namespace {

// Every page of the process. Windows the program never closes (a viewer's default window) still hold
// theirs when the application object goes: they are released before the engine shuts down.
QList<QPointer<QWebEnginePage>>& paginasVivas()
{
    static QList<QPointer<QWebEnginePage>> paginas;
    return paginas;
}

void liberarPaginas()
{
    for (const QPointer<QWebEnginePage>& pagina : std::as_const(paginasVivas()))
        delete pagina.data();
    paginasVivas().clear();
}

// One profile for every browser of the process: in memory only, no HTTP cache, so a page written again
// under the same name is read again. The pages need no script: none runs, so text that reached a page from the
// database can never act.
QWebEngineProfile* perfilDelPrograma()
{
    static QPointer<QWebEngineProfile> perfil;
    if (!perfil) {
        perfil = new QWebEngineProfile(QCoreApplication::instance());
        perfil->setHttpCacheType(QWebEngineProfile::NoCache);
        perfil->settings()->setDefaultTextEncoding(QStringLiteral("windows-1252"));
        perfil->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    }
    return perfil;
}

// "file://" followed by a path (a blank or "#" in it is part of the name), a bare path, or any other URL.
QUrl direccion(const QString& texto)
{
    if (texto.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
        return QUrl::fromLocalFile(QDir::fromNativeSeparators(texto.mid(7)));
    const QUrl url(texto);
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(QDir::fromNativeSeparators(texto));
}

} // namespace

WebBrowser::WebBrowser(QWidget* parent) : QWidget(parent)
{
    m_vista = new QWebEngineView(this);
    m_vista->setContextMenuPolicy(Qt::NoContextMenu);
    // The widgets that take the operator's mouse and keys for the page are the view's own children, made and
    // remade as pages come and go.
    m_vista->installEventFilter(this);
    for (QObject* hijo : m_vista->children())
        hijo->installEventFilter(this);
    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->addWidget(m_vista);
    NuevaPagina();
}

void WebBrowser::NuevaPagina()
{
    PaginaControlada* vieja = m_pagina.data();
    m_pagina = new PaginaControlada(perfilDelPrograma(), this);
    paginasVivas().removeAll(nullptr);
    paginasVivas().append(m_pagina.data());
    // After the engine's own shutdown routine (set up with the first page), so it runs before it.
    static const bool liberacion = (qAddPostRoutine(liberarPaginas), true);
    Q_UNUSED(liberacion);
    m_pagina->settings()->setDefaultTextEncoding(QStringLiteral("windows-1252"));
    m_vista->setPage(m_pagina);
    if (vieja) {
        // Nothing the dropped page still reports is this control's; its page process ends with it.
        vieja->disconnect(this);
        vieja->deleteLater();
    }
    PaginaControlada* pagina = m_pagina.data();
    connect(pagina, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
            return;
        if (info.status() == QWebEngineLoadingInfo::LoadStoppedStatus && info.url() == m_retenida) {
            // A navigation held back ends as stopped (aborted), possibly after the control has already let the same
            // address load: that end is not the load's.
            m_retenida.clear();
            if (m_esperaRetenida && info.url() == m_cargando) {
                // The load of its address that waited for it can go.
                m_esperaRetenida = false;
                Retomar();
            } else if (m_cortada && !m_cargando.isEmpty()) {
                // The engine ends the load it cut under the link's address.
                FinDeCortada();
            }
            return;
        }
        if (m_cargando.isEmpty() || info.url() != m_cargando)
            return;
        if (m_cortada) {
            // Whatever the engine says of it (it can say it finished), the page has only what it had read.
            FinDeCortada();
            return;
        }
        // Right after a navigation held back, the engine can fail a load of the same address without any
        // error of its own; the address is asked for once more (never after its page process died).
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && info.errorCode() == 0 && !m_pedidaOtraVez) {
            m_pedidaOtraVez = true;
            const QUrl url = m_cargando;
            QTimer::singleShot(0, this, [this, url] {
                if (m_cargando == url) {
                    m_permitida = url;
                    m_pagina->load(url);
                }
            });
            return;
        }
        // Finished, failed or stopped: the load is over.
        Terminar(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
    });
    connect(pagina, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus estado, int) {
                if (estado == QWebEnginePage::NormalTerminationStatus)
                    return;
                // The page on show is gone with its process (out of memory, killed, crashed). A load under way
                // ends here, unsuccessful, and is never asked for again: the program says what happened.
                m_permitida.clear();
                m_esperaRetenida = false;
                m_pedidaOtraVez = true;
                Olvidar();
                // A navigation the engine had not yet handed to the dead process would go on in a new one.
                m_pagina->triggerAction(QWebEnginePage::Stop);
                if (!m_cargando.isEmpty())
                    Terminar(false);
                m_cargaCorrecta = false;
                QMetaObject::invokeMethod(this, [this] { emit PaginaPerdida(); }, Qt::QueuedConnection);
            });
}

void WebBrowser::Terminar(bool correcta)
{
    const QUrl terminada = m_cargando;
    m_cargando.clear();
    Olvidar();
    m_cargaCorrecta = correcta;
    emit DownloadComplete();
    emit DocumentComplete(terminada.toString());
}

WebBrowser::~WebBrowser() = default;

bool WebBrowser::eventFilter(QObject* objeto, QEvent* suceso)
{
    if (objeto == m_vista) {
        if (suceso->type() == QEvent::ChildAdded)
            static_cast<QChildEvent*>(suceso)->child()->installEventFilter(this);
    } else if (suceso->type() == QEvent::MouseButtonPress || suceso->type() == QEvent::KeyPress) {
        ++m_entradas;
    }
    return QWidget::eventFilter(objeto, suceso);
}

void WebBrowser::PrepararAplicacion()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

QString WebBrowser::LocationURL() const
{
    return m_pagina->url().toString();
}

void WebBrowser::Navigate(const QString& URL)
{
    const QUrl url = direccion(URL);
    if (Permitida(url))
        Cargar(url);
}

bool WebBrowser::Stop()
{
    if (m_cargando.isEmpty())
        return false;
    m_permitida.clear();
    m_esperaRetenida = false;
    Olvidar();
    m_pagina->triggerAction(QWebEnginePage::Stop);
    // A page stopped goes on being laid out from what was read, and keeps its memory in its page process
    // whatever is loaded after it: the page is dropped with its process, and the view is left empty.
    NuevaPagina();
    Terminar(false);
    return true;
}

void WebBrowser::NavegacionPedida(const QUrl& url, bool principal, bool enlace)
{
    m_retenida = url;
    // The page's own navigation (a link clicked, a redirect) stops the page's load where it is, whatever the
    // handler answers (the page keeps what it had read); a frame's request does not.
    if (principal && !m_cargando.isEmpty() && !m_esperaRetenida) {
        m_cortada = true;
        m_cortePorEnlace = enlace;
    }
    QPointer<WebBrowser> yo(this);
    QTimer::singleShot(0, this, [yo, url] {
        if (!yo)
            return;
        if (!yo->Permitida(url)) {
            yo->Rehusada();
            return;
        }
        if (yo->m_retenida != url) {
            yo->Cargar(url);
            return;
        }
        // The engine has not yet ended the navigation it was told to drop; a load started now can be taken
        // down with it when that end comes, and then never ends. The load starts at that end, or after a
        // second if the engine never tells it.
        yo->m_cargando = url;
        yo->m_esperaRetenida = true;
        yo->m_pedidaOtraVez = false;
        yo->m_retomada = false;
        yo->m_entradas = 0;
        yo->Olvidar();
        QTimer::singleShot(1000, yo, [yo, url] {
            if (yo && yo->m_esperaRetenida && yo->m_cargando == url) {
                yo->m_esperaRetenida = false;
                yo->Pedir(url);
            }
        });
    });
}

bool WebBrowser::Permitida(const QUrl& url)
{
    bool cancelar = false;
    if (m_antes)
        m_antes(url.toString(), cancelar);
    return !cancelar;
}

void WebBrowser::Rehusada()
{
    if (!m_cortada || m_cargando.isEmpty())
        return;
    m_rehusada = true;
    RetomarCortada();
}

void WebBrowser::FinDeCortada()
{
    m_finDeCortada = true;
    RetomarCortada();
}

void WebBrowser::RetomarCortada()
{
    if (!m_rehusada || !m_finDeCortada)
        return;
    // A refused link changes nothing: the load it cut is asked for again from the start, once the engine has
    // ended it. The first time, and after that only for a press of the operator's mouse or keys in the view
    // that no earlier asking spent: a page that clicks such a link by itself on every load brings none and
    // would otherwise load for ever, while the operator who clicks the link two, three or eight times while
    // the page loads still sees it whole. (Presses are counted, not flagged: the next click can come before
    // the asking for its predecessor.) A redirect or a form refused leads nowhere, and asking for the load
    // again would only lead there again.
    const bool otraVez = m_cortePorEnlace && (!m_retomada || m_entradas > 0);
    Olvidar();
    if (otraVez) {
        m_retomada = true;
        m_entradas = std::max(0, m_entradas - 1);
        Retomar();
    } else {
        Terminar(false);
    }
}

void WebBrowser::Olvidar()
{
    m_cortada = m_cortePorEnlace = m_finDeCortada = m_rehusada = false;
}

void WebBrowser::Retomar()
{
    // Not from inside the engine's own report of an end: a load started there can fail at once.
    const QUrl url = m_cargando;
    QTimer::singleShot(0, this, [this, url] {
        if (m_cargando == url)
            Pedir(url);
    });
}

void WebBrowser::Cargar(const QUrl& url)
{
    m_cargando = url;
    m_esperaRetenida = false;
    m_pedidaOtraVez = false;
    m_retomada = false;
    m_entradas = 0;
    // This load takes the place of the one under way, cut or not.
    Olvidar();
    Pedir(url);
}

void WebBrowser::Pedir(const QUrl& url)
{
    m_permitida = url;
    if (url == m_pagina->url())
        m_pagina->triggerAction(QWebEnginePage::ReloadAndBypassCache);
    else
        m_pagina->load(url);
}

} // namespace web

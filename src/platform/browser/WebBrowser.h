#pragma once
// The embedded web browser of the viewers and the dashboard, over QtWebEngine.
//  - Navigate(url) asks the before-navigate handler first and loads the address only when it is not
//    cancelled; a link clicked in the page goes the same way, and a cancelled link never loads.
//  - DownloadComplete (and DocumentComplete with the address) follow every load the control let through,
//    successful or not (UltimaCargaCorrecta tells which): finished, failed or stopped, the load is over. A load
//    that another navigation replaces ends with that one. A cancelled link raises neither, and leaves a page that
//    was loading whole: the engine stops a load when a link is clicked, so that load is asked for again: once
//    for each load the control let through, and once more for each click or key the operator gave the view
//    since; cut again with none, it ends unsuccessful with what it had read. Any other
//    navigation of the page refused while it loads (a redirect, a form) ends the load unsuccessful: it is never
//    asked for again, so a page that leads somewhere refused on every load cannot keep the control loading.
//  - A page process that ends (out of memory, killed, crashed) raises PaginaPerdida; the load under way, if
//    any, ends unsuccessful and is not asked for again.
//  - Pages without a usable charset declaration are read as Windows-1252, as the suite writes them.
//  - Navigating again to the address on show reads the file anew (a page rewritten under the same name
//    shows its new text, never a cached copy).
// The handler gets the address as the browser resolved it: a link of a page in a folder arrives as
// "file:///<folder>/<link text>".

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

class QWebEngineView;

namespace web {

class PaginaControlada;

class WebBrowser : public QWidget {
    Q_OBJECT

public:
    // The handler of the before-navigate event: the address about to be opened and the cancel flag (False
    // on entry); setting it True stops the navigation.
    using AntesDeNavegar = std::function<void(const QString& URL, bool& Cancel)>;

    explicit WebBrowser(QWidget* parent = nullptr);
    ~WebBrowser() override;

    // What the program calls; an address without a scheme is taken as a local file path.
    void Navigate(const QString& URL);
    void setBeforeNavigate2(AntesDeNavegar handler) { m_antes = std::move(handler); }
    // Stops the load under way: the load ends (DownloadComplete) now, and the page is dropped with the memory
    // its page process held, leaving the view empty. True when a load was stopped.
    bool Stop();
    // True from an allowed navigation until its DownloadComplete.
    bool Cargando() const { return !m_cargando.isEmpty(); }
    // Whether the last load that ended shows its page (false when it failed, was stopped or lost its process).
    bool UltimaCargaCorrecta() const { return m_cargaCorrecta; }

    // Kept as set; they change nothing on screen.
    bool FullScreen = false;
    bool TheaterMode = false;

    // The address on show ("" before the first load).
    QString LocationURL() const;
    QWebEngineView* vista() const { return m_vista; }

    // QtWebEngine wants GL contexts shared between windows; call before the application object exists.
    static void PrepararAplicacion();

signals:
    void DownloadComplete();
    void DocumentComplete(const QString& URL);
    // The page process ended before its time: what was on show is gone. Raised after the handlers of the
    // engine have run, so a window may ask the operator.
    void PaginaPerdida();

protected:
    // Counts the operator's presses in the view (m_entradas).
    bool eventFilter(QObject* objeto, QEvent* suceso) override;

private:
    friend class PaginaControlada;
    // A navigation the page asked for (a link): queued so that the handler's work runs outside the engine's
    // callback. `principal`: the page's own navigation, which stops the page's load under way (a frame's does
    // not); `enlace`: a link the operator clicked, the one kind of cut after which the load is asked for again.
    void NavegacionPedida(const QUrl& url, bool principal, bool enlace);
    // Runs the handler; true when the navigation may go on.
    bool Permitida(const QUrl& url);
    void Cargar(const QUrl& url);
    // A load a navigation cut is settled once the handler has refused the navigation (Rehusada) and the engine
    // has ended the load (FinDeCortada), in either order: asked for again after a clicked link, the first time
    // or for an unspent press of the operator's, and otherwise ended unsuccessful.
    void Rehusada();
    void FinDeCortada();
    void RetomarCortada();
    void Olvidar();   // no load cut any more
    void Retomar();   // asks for the load under way (again), once the engine's report at hand is over
    void Pedir(const QUrl& url);   // has the page load the address, letting it through once
    // A page of its own in the view, in place of the one there (dropped with its page process).
    void NuevaPagina();
    // The load under way ends: DownloadComplete and DocumentComplete.
    void Terminar(bool correcta);

    QWebEngineView* m_vista = nullptr;
    QPointer<PaginaControlada> m_pagina;
    AntesDeNavegar m_antes;
    QUrl m_permitida;   // the one address the page lets through without asking again
    QUrl m_cargando;    // the load whose end raises DownloadComplete
    QUrl m_retenida;    // a navigation held back whose end the engine has not told yet
    bool m_esperaRetenida = false;   // m_cargando starts when m_retenida ends
    bool m_pedidaOtraVez = false;    // m_cargando was asked for again after the engine failed it without cause
    bool m_cortada = false;          // a navigation held back cut m_cargando, which is settled if it is refused
    bool m_cortePorEnlace = false;   // that navigation is a clicked link
    bool m_retomada = false;         // m_cargando was asked for again after a link cut it
    int m_entradas = 0;              // presses of the operator's in the view not yet spent on asking again
    bool m_finDeCortada = false;     // the engine has ended the cut load
    bool m_rehusada = false;         // the handler has refused the link that cut m_cargando
    bool m_cargaCorrecta = false;    // the last load that ended shows its page
};

} // namespace web

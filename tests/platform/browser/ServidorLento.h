#pragma once
// Pages that are slow to load because they arrive slowly, not because they are big: the browser tests serve them
// under a scheme of their own ("lento:"), in parts with a pause between parts, so that a page is still loading
// when the test acts on it on a fast machine and on a busy one alike. The scheme is registered before the
// application object exists (RegistrarEsquema), and the server installed on the profile of the browser under test.
//
//     servidor.Pagina("/pagina.htm", {cabeza, filas1, filas2}, 200);   // three parts, 200 ms apart
//     servidor.Redireccion("/vieja.htm", destino);                      // a redirect, as a server sends one
//     servidor.Retener(true);   // every part after a page's first waits until Soltar()
//
// Pedidos(ruta) counts the requests the engine made for an address: how often a page was asked for.

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <algorithm>
#include <utility>

// One page's answer, read by the engine on a thread of its own while the parts are let out, one per pause, on
// the thread of the test.
class PaginaPorPartes final : public QIODevice {
public:
    PaginaPorPartes(QList<QByteArray> partes, int pausaMs, bool retenida, QObject* padre)
        : QIODevice(padre), m_partes(std::move(partes)), m_retenida(retenida)
    {
        // Unbuffered: the engine's thread reads straight from the parts let out, under the lock.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        m_reloj.setInterval(pausaMs);
        connect(&m_reloj, &QTimer::timeout, this, &PaginaPorPartes::soltarParte);
        soltarParte();
        m_reloj.start();
    }

    // The parts held after the first go on, one per pause.
    void Soltar()
    {
        const QMutexLocker candado(&m_candado);
        m_retenida = false;
    }

    bool isSequential() const override { return true; }
    // No length announced: the engine reads until the end.
    qint64 size() const override { return 0; }
    qint64 bytesAvailable() const override
    {
        const QMutexLocker candado(&m_candado);
        return m_listo.size();
    }
    bool atEnd() const override
    {
        const QMutexLocker candado(&m_candado);
        return m_siguiente >= m_partes.size() && m_listo.isEmpty();
    }

protected:
    qint64 readData(char* datos, qint64 maximo) override
    {
        const QMutexLocker candado(&m_candado);
        // The end of a sequential answer is a read that fails once every part has been read.
        if (m_listo.isEmpty() && m_siguiente >= m_partes.size())
            return -1;
        const qint64 n = std::min<qint64>(maximo, m_listo.size());
        std::copy_n(m_listo.constData(), n, datos);
        m_listo.remove(0, n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    void soltarParte()
    {
        {
            const QMutexLocker candado(&m_candado);
            if (m_siguiente > 0 && m_retenida)
                return;
            if (m_siguiente < m_partes.size())
                m_listo += m_partes.at(m_siguiente++);
            if (m_siguiente >= m_partes.size())
                m_reloj.stop();
        }
        emit readyRead();
    }

    mutable QMutex m_candado;
    QList<QByteArray> m_partes;
    qsizetype m_siguiente = 0;
    QByteArray m_listo;   // let out and not yet read
    bool m_retenida;
    QTimer m_reloj;
};

class ServidorLento final : public QWebEngineUrlSchemeHandler {
public:
    static QByteArray Esquema() { return QByteArrayLiteral("lento"); }

    // Before the application object exists.
    static void RegistrarEsquema()
    {
        QWebEngineUrlScheme esquema(Esquema());
        esquema.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        esquema.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
        QWebEngineUrlScheme::registerScheme(esquema);
    }

    explicit ServidorLento(QWebEngineProfile* perfil) : QWebEngineUrlSchemeHandler(perfil), m_perfil(perfil)
    {
        perfil->installUrlSchemeHandler(Esquema(), this);
    }
    ~ServidorLento() override
    {
        if (m_perfil)
            m_perfil->removeUrlSchemeHandler(this);
    }

    static QUrl Direccion(const QString& ruta) { return QUrl(QString::fromLatin1(Esquema()) + QLatin1Char(':') + ruta); }

    void Pagina(const QString& ruta, const QList<QByteArray>& partes, int pausaMs)
    {
        m_paginas.insert(ruta, {partes, pausaMs});
    }
    void Redireccion(const QString& ruta, const QUrl& destino) { m_redirecciones.insert(ruta, destino); }
    void Retener(bool retener) { m_retener = retener; }
    void Soltar()
    {
        m_retener = false;
        for (const QPointer<PaginaPorPartes>& p : std::as_const(m_enCurso))
            if (p)
                p->Soltar();
    }
    int Pedidos(const QString& ruta) const { return m_pedidos.value(ruta); }

    void requestStarted(QWebEngineUrlRequestJob* pedido) override
    {
        const QString ruta = pedido->requestUrl().path();
        ++m_pedidos[ruta];
        if (m_redirecciones.contains(ruta)) {
            pedido->redirect(m_redirecciones.value(ruta));
            return;
        }
        if (!m_paginas.contains(ruta)) {
            pedido->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        const auto& [partes, pausa] = m_paginas.value(ruta);
        auto* respuesta = new PaginaPorPartes(partes, pausa, m_retener, pedido);
        m_enCurso.removeAll(nullptr);
        m_enCurso << respuesta;
        // No charset: the profile's own decides, as for the program's pages.
        pedido->reply(QByteArrayLiteral("text/html"), respuesta);
    }

private:
    QPointer<QWebEngineProfile> m_perfil;
    QHash<QString, std::pair<QList<QByteArray>, int>> m_paginas;
    QHash<QString, QUrl> m_redirecciones;
    QHash<QString, int> m_pedidos;
    QList<QPointer<PaginaPorPartes>> m_enCurso;
    bool m_retener = false;
};

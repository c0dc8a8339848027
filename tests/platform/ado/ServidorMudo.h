#pragma once
// A server that accepts every connection on 127.0.0.1 (at a port the system picks) and never says a word: a
// wrong port reaching another service, a proxy holding the connection, a hung server. Connections stay open
// until it goes, or, told so, are closed as soon as they are accepted (a service that drops every client).

#include <QtGlobal>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class ServidorMudo {
public:
    enum Trato { Callar, CerrarAlAceptar };

    explicit ServidorMudo(Trato trato = Callar);
    ~ServidorMudo();

    ServidorMudo(const ServidorMudo&) = delete;
    ServidorMudo& operator=(const ServidorMudo&) = delete;

    // 0 when it could not listen.
    quint16 puerto() const { return m_puerto; }
    // How many connections it accepted.
    int aceptadas() const { return m_aceptadas; }
    // How many of them the client has not closed yet (what it sent is read and dropped on the way).
    int abiertas() const;

private:
    int m_escucha = -1;
    quint16 m_puerto = 0;
    std::atomic<bool> m_fin{false};
    std::atomic<int> m_aceptadas{0};
    std::thread m_hilo;
    mutable std::mutex m_mutex;
    std::vector<int> m_clientes;
};

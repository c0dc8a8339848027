// The silent server (ServidorMudo.h): one thread accepts and keeps the connections, nothing is ever answered.

#include "ServidorMudo.h"

#include "EscuchaLocal.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

ServidorMudo::ServidorMudo(Trato trato)
{
    m_escucha = EscucharEnLocal(&m_puerto);
    // With no listener no thread starts, puerto() stays 0 and the destructor only has members to
    // release.
    if (m_escucha < 0)
        return;
    m_hilo = std::thread([this, trato] {
        while (!m_fin) {
            pollfd p{m_escucha, POLLIN, 0};
            // The 50 ms poll lets the loop see m_fin soon after it is set, instead of blocking in
            // accept.
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int cliente = ::accept4(m_escucha, nullptr, nullptr, SOCK_CLOEXEC);
            if (cliente >= 0 && trato == CerrarAlAceptar) {
                ::close(cliente);
                ++m_aceptadas;
            } else if (cliente >= 0) {
                // The mutex guards m_clientes against abiertas(), which reads it from the test's
                // thread.
                std::lock_guard<std::mutex> cierre(m_mutex);
                m_clientes.push_back(cliente);
                ++m_aceptadas;
            }
        }
    });
}

ServidorMudo::~ServidorMudo()
{
    // The thread is joined before the clients are closed, so none is added while they are being
    // closed.
    m_fin = true;
    if (m_hilo.joinable())
        m_hilo.join();
    for (int cliente : m_clientes)
        ::close(cliente);
    if (m_escucha >= 0)
        ::close(m_escucha);
}

int ServidorMudo::abiertas() const
{
    std::lock_guard<std::mutex> cierre(m_mutex);
    int n = 0;
    for (int cliente : m_clientes) {
        char bloque[512];
        ssize_t leido;
        // Non-blocking reads drain what the client sent: 0 means the client closed (not counted),
        // and -1 with nothing waiting means still open (counted).
        while ((leido = ::recv(cliente, bloque, sizeof bloque, MSG_DONTWAIT)) > 0) {
        }
        if (leido < 0)
            ++n;
    }
    return n;
}

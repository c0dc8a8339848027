#pragma once
// A stand-in for SQL Server Browser, the service that tells a client the port of a named instance: it listens on
// UDP port 1434 of a loopback address of its own (EscuchaLocal.h), answers the question for its instance's name
// with that instance's TCP port as the service does, and counts the questions. A question for another name gets
// no answer, as from the service.

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <thread>

class BuscadorDeInstancias {
public:
    // The instance `instancia` at TCP port `puerto` (0 until setPuerto says it).
    explicit BuscadorDeInstancias(const QString& instancia, quint16 puerto = 0);
    ~BuscadorDeInstancias();

    BuscadorDeInstancias(const BuscadorDeInstancias&) = delete;
    BuscadorDeInstancias& operator=(const BuscadorDeInstancias&) = delete;

    // Whether it could listen.
    bool escucha() const { return m_socket >= 0; }
    // Its loopback address as written (127.x.y.z), and the same in the network's order.
    QString direccion() const { return m_texto; }
    quint32 direccionDeRed() const { return m_direccion; }
    // The port it gives from now on: that of a server started on its address.
    void setPuerto(quint16 puerto) { m_puerto = puerto; }
    // How many questions for its instance it answered.
    int respondidas() const { return m_respondidas; }

private:
    int m_socket = -1;
    quint32 m_direccion = 0;
    QString m_texto;
    QString m_instancia;
    std::atomic<quint16> m_puerto{0};
    std::atomic<bool> m_fin{false};
    std::atomic<int> m_respondidas{0};
    std::thread m_hilo;
};

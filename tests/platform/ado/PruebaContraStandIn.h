#pragma once
// The base of the tests that read and write through the program's own connection to one TDS stand-in: its
// start-up (PruebaConFreeTds.h) starts the stand-in and opens the connection on it as the program opens SQL
// Server; the connection is closed before the stand-in goes. A test tells the stand-in what to answer and looks at
// what it received.

#include "PruebaConFreeTds.h"
#include "TdsStandIn.h"
#include "platform/ado/Connection.h"

#include <QTest>
#include <memory>

class PruebaContraStandIn : public PruebaConFreeTds {
protected:
    ~PruebaContraStandIn() override { m_cn.Close(); }

    void alPreparar() override
    {
        m_server = std::make_unique<TdsStandIn>();
        QVERIFY2(m_server->port() != 0, "the stand-in server could not listen on 127.0.0.1");
        m_cn.Open(m_server->connectionText());
    }

    std::unique_ptr<TdsStandIn> m_server;
    ado::Connection m_cn;
};

#pragma once
// The base of the tests that reach SQL Server through Qt's ODBC plugin and FreeTDS: its start-up sets the road
// up in a folder of the test's own (FreeTdsDePrueba.h) and skips the whole program, saying why, when the plugin
// or the driver is not installed. A test adds what it needs once the road is ready through `alPreparar`.

#include <QObject>
#include <QTemporaryDir>

class PruebaConFreeTds : public QObject {
    Q_OBJECT

protected:
    // Runs once the road is ready, before the first test.
    virtual void alPreparar() {}

    // The test's folder: the driver list, and whatever else the test writes for the driver.
    QTemporaryDir carpeta;

private slots:
    void initTestCase();
};

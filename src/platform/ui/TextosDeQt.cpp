// Loading Qt's Spanish catalogue from the system's Qt translations.

#include "TextosDeQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

bool TextosDeQtEnCastellano()
{
    static QTranslator* cargado = nullptr;
    if (cargado)
        return true;
    const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* traductor = new QTranslator(QCoreApplication::instance());
    // "qt" gathers the catalogues of every Qt module (qtbase, the web engine, ...) the system has.
    if (!traductor->load(QStringLiteral("qt_es"), carpeta) || !QCoreApplication::installTranslator(traductor)) {
        delete traductor;
        qWarning("No se encontró la traducción de Qt al castellano (qt_es.qm en %s): los textos propios de Qt se "
                 "verán en inglés.",
                 qPrintable(carpeta));
        return false;
    }
    cargado = traductor;
    return true;
}

} // namespace ui

// A routine's steps run under its error handler; failures are translated into what the error dialog shows.

#include "Routine.h"

#include "DialogoDeError.h"
#include "OrdenEnCurso.h"

#include <QCoreApplication>

namespace ui {

namespace {

// A function-local static, so the list exists on first use whatever the order of static
// initialisation.
QList<ErrorTranslator>& translators()
{
    static QList<ErrorTranslator> list;
    return list;
}

} // namespace

void registerErrorTranslator(ErrorTranslator translator)
{
    // Prepending makes the latest registered translator the first one errorInfoOf tries.
    translators().prepend(std::move(translator));
}

ErrorInfo errorInfoOf(const std::exception_ptr& error)
{
    // The first translator that returns a value decides. Otherwise a thrown ErrorInfo is used as
    // is, a std::exception gives number 0 with its what() text, and anything else becomes "Error
    // desconocido".
    for (const ErrorTranslator& translate : translators())
        if (std::optional<ErrorInfo> info = translate(error))
            return *info;
    try {
        std::rethrow_exception(error);
    } catch (const ErrorInfo& info) {
        return info;
    } catch (const std::exception& e) {
        return ErrorInfo{0, QString::fromLocal8Bit(e.what()), QCoreApplication::applicationName()};
    } catch (...) {
        return ErrorInfo{0, QStringLiteral("Error desconocido"), QCoreApplication::applicationName()};
    }
}

ErrorHandler askOperator()
{
    return [](const std::exception_ptr& error, const QString& routine) {
        return DialogoDeError(errorInfoOf(error), routine);
    };
}

ErrorHandler silently(int answer)
{
    return [answer](const std::exception_ptr&, const QString&) { return answer; };
}

ErrorHandler passOver(QList<qint64> numbers, ErrorHandler otherwise)
{
    return [numbers = std::move(numbers), otherwise = std::move(otherwise)](const std::exception_ptr& error,
                                                                           const QString& routine) {
        // The number is compared after translation, so a translated exception is matched by its
        // translated number.
        if (numbers.contains(errorInfoOf(error).number))
            return int(vbIgnore);
        return otherwise(error, routine);
    };
}

ErrorHandler toCaller()
{
    // Called inside step's catch block, so the rethrow leaves step and the routine with the
    // original exception.
    return [](const std::exception_ptr& error, const QString&) -> int { std::rethrow_exception(error); };
}

Routine::Routine(QString name, ErrorHandler handler)
    : m_name(std::move(name))
    , m_handler(std::move(handler))
{
}

// vbRetry runs the statement again and vbIgnore records the error and goes on. Any other answer
// records it and leaves the routine; after that every step returns false without running.
bool Routine::step(const std::function<void()>& statement)
{
    while (!m_left) {
        try {
            const PasoDeRutina paso;
            statement();
            return true;
        } catch (const ProgramEnded&) {
            throw;
        } catch (const UnexpectedPrompt&) {
            throw;
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            const int answer = m_handler(error, m_name);
            if (answer == vbRetry)
                continue;
            m_lastError = errorInfoOf(error);
            if (answer == vbIgnore)
                return true;
            m_left = true;
        }
    }
    return false;
}

// Stops at the first step that leaves; later statements do not run.
bool Routine::steps(std::initializer_list<std::function<void()>> statements)
{
    for (const auto& statement : statements)
        if (!step(statement))
            return false;
    return true;
}

} // namespace ui

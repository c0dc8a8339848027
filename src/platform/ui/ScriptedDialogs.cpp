/*
 * Tests swap the real operator dialogs for this script. Each expect..., cancel... or dismiss...
 * call appends an Expect to m_script. Each dialog method builds a Prompt and hands it to take,
 * which logs it, checks it against the front entry and pops that entry. The method then gives the
 * entry's answer back and writes a readable form of it into the last log entry. A mismatch goes
 * through fail, which records it, warns and throws UnexpectedPrompt. The object installs itself
 * when built; its destructor restores the previous dialogs and reports what went wrong unless
 * verifyDone already ran.
 */
#include "ScriptedDialogs.h"

#include "MsgBoxStyle.h"

#include <QAction>
#include <QMenu>
#include <QtGlobal>
#include <exception>

namespace ui {

QString promptKindName(PromptKind kind)
{
    switch (kind) {
    case PromptKind::MsgBox: return QStringLiteral("MsgBox");
    case PromptKind::InputBox: return QStringLiteral("InputBox");
    case PromptKind::ErrorDialog: return QStringLiteral("ErrorDialog");
    case PromptKind::Modal: return QStringLiteral("modal window");
    case PromptKind::Popup: return QStringLiteral("popup menu");
    case PromptKind::OpenFile: return QStringLiteral("file dialog");
    case PromptKind::PickDate: return QStringLiteral("date picker");
    case PromptKind::EndProgram: return QStringLiteral("end of program");
    }
    // Reached only for a value outside the enum's named ones; the description then starts empty.
    return {};
}

// Each of these setters fills one optional that take compares against the prompt; an unset
// optional accepts anything. They return *this so calls chain.
ScriptedDialogs::Expect& ScriptedDialogs::Expect::withText(const QString& exact)
{
    text = exact;
    return *this;
}

ScriptedDialogs::Expect& ScriptedDialogs::Expect::containing(const QString& p)
{
    part = p;
    return *this;
}

ScriptedDialogs::Expect& ScriptedDialogs::Expect::withTitle(const QString& exact)
{
    title = exact;
    return *this;
}

ScriptedDialogs::Expect& ScriptedDialogs::Expect::withStyle(int s)
{
    style = s;
    return *this;
}

ScriptedDialogs::Expect& ScriptedDialogs::Expect::withNumber(qint64 n)
{
    number = n;
    return *this;
}

// m_previous is read before installDialogs, so it holds what was current before this object.
ScriptedDialogs::ScriptedDialogs()
    : m_previous(&dialogs())
{
    installDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Restores only while this object is still the installed one, so a later-installed set of
    // dialogs is left in place.
    if (&dialogs() == this)
        installDialogs(m_previous);
    // While an exception unwinds, the test is already failing, so no second report is made; after
    // verifyDone the report was already given.
    if (m_verified || std::uncaught_exceptions() > 0)
        return;
    // An unexpected prompt whose exception was swallowed on the way must still fail the run.
    if (!m_failures.isEmpty())
        qFatal("ScriptedDialogs: %s", qPrintable(problems()));
    if (!m_script.empty())
        qWarning("ScriptedDialogs: %s", qPrintable(problems()));
}

ScriptedDialogs::Expect& ScriptedDialogs::add(PromptKind kind)
{
    // A deque keeps references to its elements valid on emplace_back, so the Expect& returned for
    // chaining survives later add calls.
    m_script.emplace_back();
    m_script.back().kind = kind;
    return m_script.back();
}

ScriptedDialogs::Expect& ScriptedDialogs::expectMsgBox(int answer)
{
    Expect& e = add(PromptKind::MsgBox);
    e.answer = answer;
    return e;
}

ScriptedDialogs::Expect& ScriptedDialogs::expectInput(const QString& typed)
{
    Expect& e = add(PromptKind::InputBox);
    e.typed = typed;
    return e;
}

// typed stays nullopt, which InputBox returns as the operator's cancel.
ScriptedDialogs::Expect& ScriptedDialogs::cancelInput()
{
    return add(PromptKind::InputBox);
}

ScriptedDialogs::Expect& ScriptedDialogs::expectErrorDialog(int answer)
{
    Expect& e = add(PromptKind::ErrorDialog);
    e.answer = answer;
    return e;
}

ScriptedDialogs::Expect& ScriptedDialogs::addModal(const QString& className,
                                                   std::function<std::optional<int>(QDialog&)> fn)
{
    Expect& e = add(PromptKind::Modal);
    e.modalClass = className;
    e.modal = std::move(fn);
    return e;
}

ScriptedDialogs::Expect& ScriptedDialogs::onModal(std::function<int(QDialog&)> fn)
{
    // Accepts any dialog class; the wrapped result is never nullopt, so the "QDialog" name only
    // appears in failure texts.
    return addModal(QStringLiteral("QDialog"),
                    [fn = std::move(fn)](QDialog& d) -> std::optional<int> { return fn(d); });
}

ScriptedDialogs::Expect& ScriptedDialogs::expectPopup(const QString& actionName)
{
    Expect& e = add(PromptKind::Popup);
    e.actionName = actionName;
    return e;
}

ScriptedDialogs::Expect& ScriptedDialogs::dismissPopup()
{
    return add(PromptKind::Popup);
}

ScriptedDialogs::Expect& ScriptedDialogs::expectOpenFile(const QString& path)
{
    Expect& e = add(PromptKind::OpenFile);
    e.typed = path;
    return e;
}

ScriptedDialogs::Expect& ScriptedDialogs::expectDate(const QDate& date)
{
    Expect& e = add(PromptKind::PickDate);
    e.date = date;
    return e;
}

ScriptedDialogs::Expect& ScriptedDialogs::cancelDate()
{
    return add(PromptKind::PickDate);
}

QString ScriptedDialogs::describe(const Prompt& p)
{
    QString s = promptKindName(p.kind);
    // For example, error 3021 "x" under title Inicializa reads ErrorDialog 3021 "x" [Inicializa];
    // a message box adds its style number at the end.
    if (p.kind == PromptKind::ErrorDialog)
        s += QStringLiteral(" %1 \"%2\"").arg(p.error.number).arg(p.error.description);
    else if (!p.text.isEmpty())
        s += QStringLiteral(" \"%1\"").arg(p.text);
    if (!p.title.isEmpty())
        s += QStringLiteral(" [%1]").arg(p.title);
    if (p.kind == PromptKind::MsgBox)
        s += QStringLiteral(" style %1").arg(p.style);
    return s;
}

void ScriptedDialogs::fail(const Prompt& prompt, const QString& why)
{
    const QString message = QStringLiteral("unexpected %1: %2").arg(describe(prompt), why);
    m_failures << message;
    qWarning("ScriptedDialogs: %s", qPrintable(message));
    // The failure is stored before the throw, so the destructor still sees it if the code under
    // test catches UnexpectedPrompt.
    throw UnexpectedPrompt(message.toStdString());
}

ScriptedDialogs::Expect ScriptedDialogs::take(Prompt& prompt)
{
    // The prompt is logged before any check, so a rejected prompt still appears in the log;
    // callers write into m_log.last() relying on this append.
    m_log << prompt;
    // Default answers start only once the script is empty; scripted entries always come first.
    if (m_script.empty() && m_byDefault)
        return byDefault(prompt);
    if (m_script.empty())
        fail(prompt, QStringLiteral("the script has no more prompts"));
    // The first mismatch throws, and the entry then stays at the front of the script.
    const Expect& e = m_script.front();
    if (e.kind != prompt.kind)
        fail(prompt, QStringLiteral("the script expects a %1 next").arg(promptKindName(e.kind)));
    if (e.text && prompt.text != *e.text)
        fail(prompt, QStringLiteral("the script expects the text \"%1\"").arg(*e.text));
    if (e.part && !prompt.text.contains(*e.part))
        fail(prompt, QStringLiteral("the script expects a text containing \"%1\"").arg(*e.part));
    if (e.title && prompt.title != *e.title)
        fail(prompt, QStringLiteral("the script expects the title \"%1\"").arg(*e.title));
    if (e.style && prompt.style != *e.style)
        fail(prompt, QStringLiteral("the script expects the style %1").arg(*e.style));
    if (e.number && prompt.error.number != *e.number)
        fail(prompt, QStringLiteral("the script expects the error number %1").arg(*e.number));
    // Copied before pop_front, which destroys the element e refers to.
    Expect taken = e;
    m_script.pop_front();
    return taken;
}

ScriptedDialogs::Expect ScriptedDialogs::byDefault(const Prompt& prompt)
{
    Expect e;
    e.kind = prompt.kind;
    switch (prompt.kind) {
    // MsgBox still checks this default against the style's buttons, like a scripted answer.
    case PromptKind::MsgBox: e.answer = decodeMsgStyle(prompt.style).defaultAnswer; break;
    case PromptKind::InputBox: e.typed = prompt.detail; break;
    case PromptKind::ErrorDialog: e.answer = vbAbort; break;
    case PromptKind::Modal:
        e.modalClass = prompt.text;
        // Closes without touching the dialog; modalClass is taken from the prompt so failure texts
        // name the real class.
        e.modal = [](QDialog&) -> std::optional<int> { return int(QDialog::Rejected); };
        break;
    // An empty path is the cancelled file dialog.
    case PromptKind::OpenFile: e.typed = QString(); break;
    // detail carries the initial date in ISO form, as PickDate wrote it.
    case PromptKind::PickDate: e.date = QDate::fromString(prompt.detail, Qt::ISODate); break;
    case PromptKind::Popup:
    // actionName stays empty, which PopupMenu takes as a dismissed menu.
    case PromptKind::EndProgram: break;
    }
    return e;
}

int ScriptedDialogs::MsgBox(const QString& prompt, int style, const QString& title)
{
    Prompt p{PromptKind::MsgBox, prompt, title, style, {}, {}, {}};
    const Expect e = take(p);
    // This catches an answer the message box could not give, e.g. vbYes for an OK-only box.
    if (!decodeMsgStyle(style).answers.contains(e.answer))
        fail(p, QStringLiteral("its buttons do not offer the scripted answer %1").arg(e.answer));
    m_log.last().answer = QString::number(e.answer);
    return e.answer;
}

std::optional<QString> ScriptedDialogs::InputBox(const QString& prompt, const QString& title,
                                                 const QString& defaultText)
{
    Prompt p{PromptKind::InputBox, prompt, title, 0, {}, defaultText, {}};
    const Expect e = take(p);
    // nullopt is logged as "(cancelled)" and returned as the cancel.
    m_log.last().answer = e.typed.value_or(QStringLiteral("(cancelled)"));
    return e.typed;
}

int ScriptedDialogs::ErrorDialog(const ErrorInfo& error, const QString& title)
{
    Prompt p{PromptKind::ErrorDialog, error.description, title, 0, error, {}, {}};
    const Expect e = take(p);
    // Only Abort, Retry and Ignore are accepted, scripted or by default.
    if (e.answer != vbAbort && e.answer != vbRetry && e.answer != vbIgnore)
        fail(p, QStringLiteral("the error dialog offers only 3, 4 and 5, not %1").arg(e.answer));
    m_log.last().answer = QString::number(e.answer);
    return e.answer;
}

int ScriptedDialogs::RunModal(QDialog& dialog)
{
    // The class name comes from the meta-object, which is what onModal<W> stores. take does not
    // compare classes: the entry's function returns nullopt when the dialog is not a W.
    Prompt p{PromptKind::Modal, QString::fromLatin1(dialog.metaObject()->className()), dialog.windowTitle(), 0,
             {}, {}, {}};
    const Expect e = take(p);
    // The dialog is shown before the scripted function drives it, as a modal run would show it.
    dialog.show();
    const std::optional<int> result = e.modal(dialog);
    if (!result)
        fail(p, QStringLiteral("the script expects a %1").arg(e.modalClass));
    dialog.hide();
    m_log.last().answer = QString::number(*result);
    return *result;
}

namespace {

// Depth first: each item is matched by object name or by text with '&' removed ("&Borrar" matches
// "Borrar") before its submenu is searched; the first match wins.
QAction* findAction(QMenu& menu, const QString& name)
{
    for (QAction* action : menu.actions()) {
        if (action->objectName() == name || QString(action->text()).remove(QLatin1Char('&')) == name)
            return action;
        if (QMenu* sub = action->menu())
            if (QAction* found = findAction(*sub, name))
                return found;
    }
    return nullptr;
}

} // namespace

QAction* ScriptedDialogs::PopupMenu(QMenu& menu, const QPoint& globalPos)
{
    // A menu without a title is named by its object name; detail holds the screen position as
    // "x,y".
    Prompt p{PromptKind::Popup, menu.title().isEmpty() ? menu.objectName() : menu.title(), {}, 0, {},
             QStringLiteral("%1,%2").arg(globalPos.x()).arg(globalPos.y()), {}};
    const Expect e = take(p);
    if (e.actionName.isEmpty()) {
        m_log.last().answer = QStringLiteral("(dismissed)");
        return nullptr;
    }
    QAction* action = findAction(menu, e.actionName);
    // A hidden or disabled item fails, as an operator could not choose it.
    if (!action || !action->isVisible() || !action->isEnabled())
        fail(p, QStringLiteral("the menu has no visible, enabled item \"%1\"").arg(e.actionName));
    m_log.last().answer = e.actionName;
    // As with a real menu, the chosen item's own handler has run by the time the menu returns.
    action->trigger();
    return action;
}

QString ScriptedDialogs::OpenFileName(const QString& title, const QString& folder, const QString& filter)
{
    // The title serves as both text and title, so containing() and withTitle() both test it;
    // detail is folder|filter.
    Prompt p{PromptKind::OpenFile, title, title, 0, {}, folder + QLatin1Char('|') + filter, {}};
    const Expect e = take(p);
    m_log.last().answer = e.typed.value_or(QString());
    return e.typed.value_or(QString());
}

std::optional<QDate> ScriptedDialogs::PickDate(const QDate& initial)
{
    Prompt p{PromptKind::PickDate, {}, {}, 0, {}, initial.toString(Qt::ISODate), {}};
    const Expect e = take(p);
    m_log.last().answer = e.date ? e.date->toString(Qt::ISODate) : QStringLiteral("(cancelled)");
    return e.date;
}

void ScriptedDialogs::EndProgram(int exitCode)
{
    // Bypasses take, so no script entry is needed; the exit code is logged as the answer, and
    // Routine::step lets ProgramEnded through.
    m_log << Prompt{PromptKind::EndProgram, {}, {}, 0, {}, {}, QString::number(exitCode)};
    throw ProgramEnded{exitCode};
}

QString ScriptedDialogs::problems() const
{
    // Failures come first, then one line per unused entry, e.g. scripted MsgBox never shown
    // (containing "¿Confirma?").
    QStringList lines = m_failures;
    for (const Expect& e : m_script)
        lines << QStringLiteral("scripted %1 never shown").arg(promptKindName(e.kind))
                     + (e.part ? QStringLiteral(" (containing \"%1\")").arg(*e.part) : QString())
                     + (e.text ? QStringLiteral(" (\"%1\")").arg(*e.text) : QString());
    return lines.join(QLatin1Char('\n'));
}

bool ScriptedDialogs::verifyDone()
{
    // Set even when the check fails, so the destructor does not report the same problems again.
    m_verified = true;
    if (m_failures.isEmpty() && m_script.empty())
        return true;
    qWarning("ScriptedDialogs: %s", qPrintable(problems()));
    return false;
}

} // namespace ui

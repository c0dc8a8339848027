#pragma once
// The suite's error dialog for a failed step of a routine, as the operator reads it: titled with the window and
// the command under way (OrdenEnCurso.h), or with the routine's name when neither is known, and ending with
// what the failure leaves undone. The routines' default handler and the utility object's TratarError ask
// through it; the answer is the dialog's (3 leave, 4 retry, 5 go on).

#include "OperatorDialogs.h"

namespace ui {

int DialogoDeError(const ErrorInfo& error, const QString& rutina);

} // namespace ui

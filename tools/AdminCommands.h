#pragma once

#include <QStringList>

namespace admin {

// Runs one command line of clinara-admin; returns the process exit code. Messages go to
// stdout, errors to stderr.
int run(const QStringList &arguments);

}  // namespace admin

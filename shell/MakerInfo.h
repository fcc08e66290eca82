#pragma once

#include <QString>
#include <QStringList>

namespace shell::maker {

// The maker's own texts. They name a company, not the clinic, so no language file translates
// them.
inline QStringList aboutLines()
{
    return {QStringLiteral("Corvane Software Ltd."),
            QStringLiteral("Unit 7, Millbrook Business Park, Eastbridge"),
            QStringLiteral("www.corvane.example"),
            QStringLiteral("Copyright \u00a9 Corvane Software Ltd. All rights reserved.")};
}

inline QString suggestionMail()
{
    return QStringLiteral(
        "mailto:suggestions@corvane.example?subject=Corvane%20Clinara%20suggestion");
}

inline QString commentMail()
{
    return QStringLiteral("mailto:comments@corvane.example?subject=Corvane%20Clinara%20comments");
}

// Pages shipped inside the program, so the quick start and the help open without a network.
inline QString startPage()
{
    return QStringLiteral("qrc:/shell/start.html");
}

inline QString helpPage()
{
    return QStringLiteral("qrc:/shell/help.html");
}

}  // namespace shell::maker

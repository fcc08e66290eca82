#pragma once

#include "FormLanguage.h"

#include <QDialog>

namespace shell {

// The about box: product, version and the maker's lines, closed by its default "OK" button.
// The main window runs it modally and releases it afterwards.
class TAboutBox final : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(const i18n::FormLanguage *mainLanguage, QWidget *parent = nullptr);
    ~TAboutBox() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    const i18n::FormLanguage *m_mainLanguage;
    i18n::FormLanguage m_language;
};

}  // namespace shell

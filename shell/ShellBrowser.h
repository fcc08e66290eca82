#pragma once

#include <QTextBrowser>

namespace shell {

// The embedded browser of the shell windows: a text browser for pages shipped with the
// program or on disk, which reports its loads the way a web browser does, so a progress bar
// can follow them. Loading is immediate here, so a load reports its start and its end.
class ShellBrowser final : public QTextBrowser {
    Q_OBJECT
public:
    explicit ShellBrowser(QWidget *parent = nullptr);

    // Opens an address as typed into an address box.
    void navigate(const QString &address);

    void backward() override;
    void forward() override;

signals:
    void progressChanged(int progress, int maximum);
    void documentComplete();

protected:
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override;

private:
    template <typename Load>
    void reportLoad(Load load);
};

}  // namespace shell

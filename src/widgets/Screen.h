#pragma once

#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QWidget>

class FooterWidget;
class HeaderLabel;
class QPushButton;

// The base of every screen and popup: a frameless, window-modal window with a
// header (title, close button, drag handle), the subclass's content and a
// footer of key hints, and the program's keyboard conventions as hooks.
//
// A subclass calls setupChrome() once from its own constructor, after its
// fields are ready, so that contentWidget() reaches its override. Keys reach
// the hooks when they are sent to the screen itself or left unaccepted by the
// focused child; the key also continues to the normal key handling. A
// subclass that overrides eventFilter() passes its own events on to
// Screen::eventFilter() to keep the hooks.
class Screen : public QWidget
{
    Q_OBJECT

public:
    explicit Screen(QWidget *parent, bool deleteOnClose = true);
    ~Screen() override;

    void setupChrome();
    void setTitle(const QString &text);
    QPushButton *addFooterButton(const QString &text);
    void setFooterText(const QString &text);
    // Used at each show; a negative coordinate centres the screen over its
    // parent (or the desktop).
    void setScreenPosition(const QPoint &position);
    // Used at each show; a negative width or height takes the parent's size
    // (or the desktop's).
    void setScreenSize(const QSize &size);

    QPoint screenPosition() const;
    QSize screenSize() const;
    HeaderLabel *headerLabel() const;
    FooterWidget *footerWidget() const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    // Sizes and places the screen as at its show: the set size (or the
    // opener's) and the set position (or centred over the opener).
    void applyScreenGeometry();

public slots:
    void slotButtonClicked(int buttonIndex);
    void slotCloseClicked();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    virtual void onEnterKey() {}
    virtual void onShiftEnterKey() {}
    virtual void onEscapeKey() {}
    virtual void onCloseClicked();
    virtual void onF2Key() {}
    virtual void onF3Key() {}
    virtual void onF4Key() {}
    virtual void onF7Key() {}
    virtual void onF9Key() {}
    virtual void onF8Key() {}
    virtual void onDeleteKey() {}
    virtual void onSaveKey() {}
    virtual void onCtrlDKey() {}
    virtual void onPrintKey() {}
    virtual void onCtrlWKey() {}
    virtual void onCtrlRKey() {}
    virtual void onCtrlGKey() {}
    virtual void onFooterButton(int buttonIndex);
    // Called once by setupChrome(); the frame takes ownership. Null: no content.
    virtual QWidget *contentWidget();
    // Runs the screen's handler of the key as if it were pressed; a footer
    // button that stands for a key runs it through here.
    void dispatchKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

private:
    void dispatchControlKey(int key);
    QRect openerRect() const;

    HeaderLabel *m_header = nullptr;
    FooterWidget *m_footer = nullptr;
    QWidget *m_frame = nullptr;
    // The frame's shadow for the frame's size (shared with the other screens
    // of that size), and where it lies against the frame's top left corner.
    QPixmap m_shadow;
    QPoint m_shadowOrigin;
    QSize m_shadowFor;
    QPoint m_screenPosition = QPoint(-1, -1);
    QSize m_screenSize = QSize(-1, -1);
};

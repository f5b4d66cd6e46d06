/*
 * Pairs a top-level widget, which passes its events to a TForm, with the port through which the
 * form changes that widget; both keep a reference to the form.
 */
#pragma once

#include <QWidget>

#include "QtPort.h"
#include "TForm.h"

// The form's window.
class QtFormWidget : public QWidget {
    Q_OBJECT
public:
    explicit QtFormWidget(TForm& form) : form_(form) {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TForm& form_;
    // True until the first show event, which alone sets the initial focus.
    bool firstShow_ = true;
};

class QtFormPort : public QtPort {
public:
    explicit QtFormPort(TForm& form);

    void SetCaption(const std::string& caption) override;
    void SetBounds(const TRect& bounds) override;
    void Restyle() override;
    void ControlsCreated() override;
    void Announce(const std::string& text) override;
    void Show() override;

private:
    TForm& form_;
};

#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "QtPort.h"
#include "TButton.h"
#include "TEdit.h"
#include "TForm.h"
#include "TGroupBox.h"
#include "TLabel.h"
#include "TPaintBox.h"
#include "TPanel.h"

// The Qt widget behind each kind of control, for code that works with the
// toolkit itself (the window's start, tests that drive the widgets).
inline QWidget* Native(const TForm* c) { return NativeWidget(*c); }
inline QWidget* Native(const TPaintBox* c) { return NativeWidget(*c); }
inline QFrame* Native(const TPanel* c) { return static_cast<QFrame*>(NativeWidget(*c)); }
inline QGroupBox* Native(const TGroupBox* c) { return static_cast<QGroupBox*>(NativeWidget(*c)); }
inline QLabel* Native(const TLabel* c) { return static_cast<QLabel*>(NativeWidget(*c)); }
inline QLineEdit* Native(const TEdit* c) { return static_cast<QLineEdit*>(NativeWidget(*c)); }
inline QPushButton* Native(const TButton* c) { return static_cast<QPushButton*>(NativeWidget(*c)); }

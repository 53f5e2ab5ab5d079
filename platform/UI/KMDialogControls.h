#pragma once
// KMDialogControls: the Qt controls the program's windows and dialogs hold, declared once, so that
// a window's header names its controls without including the widgets module (the way <iosfwd>
// serves the streams).

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTextBrowser;
class QWidget;

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/join_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "game/tarv_program.h"
#include "ui/mnemonics.h"
#include "ui/table_dialog.h"
#include "ui/utf8_text.h"

namespace {
// A host that has not answered by then is not there.
constexpr int PatienceMs = 15000;
// As long as the host takes a name or a code.
constexpr int LongestField = 64;
}  // namespace

// The texts are bound to the language in use at creation. Build() reads them along with the
// settings, so it runs after the members are set.
TJoinDialog::TJoinDialog(QWidget& window, TTarvProgram& program, TNetworkModule& module, TUserInteraction& ui)
    : QDialog(&window), program_(program), module_(module), ui_(ui), texts_(NetworkTextsFor(program.Settings().Lang)) {
  Build();
  PrepareTableDialog(*this, "JoinDialog");
}

TJoinDialog::~TJoinDialog() = default;

void TJoinDialog::Build() {
  setWindowTitle(Utf8(texts_.JoinCaption));
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* form = new QFormLayout();
  // Adds one row and returns its label still without text, so that SetCaptions() can hand out the
  // Alt keys of all fields and buttons together. The buddy makes the label's key lead to the
  // field.
  const auto field = [this, form](const char* name, QWidget* box) {
    box->setObjectName(QString::fromLatin1(name));
    auto* label = new QLabel(this);
    label->setBuddy(box);
    form->addRow(label, box);
    return label;
  };
  AddressBox = new QLineEdit(this);
  AddressBox->setMaxLength(255);
  PortBox = new QSpinBox(this);
  PortBox->setRange(1, 65535);
  PortBox->setValue(program_.NetworkPort());
  CodeBox = new QLineEdit(this);
  CodeBox->setMaxLength(LongestField);
  // Offers the player's own name from the settings. A change made here is sent to the host but not
  // written back.
  NameBox = new QLineEdit(Utf8(program_.Settings().Names.at(0)), this);
  NameBox->setMaxLength(LongestField);
  QLabel* address = field("Address", AddressBox);
  QLabel* port = field("Port", PortBox);
  QLabel* code = field("Code", CodeBox);
  QLabel* name = field("Name", NameBox);
  layout->addLayout(form);
  Message = new QLabel(this);
  Message->setObjectName(QStringLiteral("Message"));
  Message->setTextFormat(Qt::PlainText);
  Message->setWordWrap(true);
  layout->addWidget(Message);
  auto* buttons = new QHBoxLayout();
  JoinButton = new QPushButton(this);
  JoinButton->setObjectName(QStringLiteral("Join"));
  JoinButton->setDefault(true);
  CancelButton = new QPushButton(this);
  CancelButton->setObjectName(QStringLiteral("Cancel"));
  buttons->addStretch();
  buttons->addWidget(JoinButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  SetCaptions({{address, Utf8(texts_.Address)},
               {port, Utf8(texts_.Port)},
               {code, Utf8(texts_.Code)},
               {name, Utf8(texts_.Name)},
               {JoinButton, Utf8(texts_.Join)},
               {CancelButton, Utf8(texts_.Cancel)}});
  connect(JoinButton, &QPushButton::clicked, this, &TJoinDialog::Join);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  patience_ = new QTimer(this);
  patience_->setSingleShot(true);
  patience_->setInterval(PatienceMs);
  // Silence counts as a failed attempt. The empty refusal is what makes Joined() say that there is
  // no table.
  connect(patience_, &QTimer::timeout, this, [this] { Joined(false, {}); });
}

// Serves both a field left empty and a failed attempt. It enables the button again, which Join()
// disables while it waits. A null field leaves the focus where it is.
void TJoinDialog::Refused(const QString& text, QWidget* field) {
  Message->setText(text);
  JoinButton->setEnabled(true);
  if (field) field->setFocus();
}

void TJoinDialog::Join() {
  const QString address = AddressBox->text().trimmed();
  const QString code = CodeBox->text().trimmed();
  const QString name = NameBox->text().trimmed();
  // The fields are checked from the top and the first empty one ends the call, before anything is
  // stored or sent. Blanks alone count as empty because of the trimming.
  if (address.isEmpty()) return Refused(Utf8(texts_.NoAddress), AddressBox);
  if (code.isEmpty()) return Refused(Utf8(texts_.NoCode), CodeBox);
  if (name.isEmpty()) return Refused(Utf8(texts_.NoName), NameBox);
  const TJoinQuery query{address.toStdString(), static_cast<uint16_t>(PortBox->value()), code.toStdString(),
                         name.toStdString(), program_.Settings().Lang};
  // Kept before the host answers, so the port is remembered even if the attempt fails.
  program_.KeepNetworkPort(query.Port);
  Message->setText(Utf8(texts_.Joining));
  // Only one attempt runs at a time: the button stays disabled until Refused() enables it.
  JoinButton->setEnabled(false);
  joined_ = module_.Join(query, ui_);
  joined_->OnJoined = [this](bool seated, const std::string& refusal) { Joined(seated, refusal); };
  patience_->start();
}

// The table that refused is let go once its own call has returned.
void TJoinDialog::Joined(bool seated, const std::string& refusal) {
  // Both the host's answer and the timeout lead here. Stopping the timer first keeps an answered
  // attempt from being failed later.
  patience_->stop();
  if (!joined_) return;
  joined_->OnJoined = nullptr;
  if (seated) {
    // joined_ keeps the table, for the caller to collect with TakeTable().
    accept();
    return;
  }
  // The move destroys the table refused before this one and leaves joined_ empty, so closing the
  // dialog afterwards has no attempt to end.
  refused_ = std::move(joined_);
  Refused(refusal.empty() ? Utf8(texts_.NoTable) : Utf8(refusal), CodeBox);
}

// Closed while the host has not answered: the attempt ends with it.
void TJoinDialog::done(int result) {
  // Cancel, Escape and closing the window arrive here through reject(), a granted seat through
  // accept().
  patience_->stop();
  if (result != QDialog::Accepted && joined_) {
    joined_->OnJoined = nullptr;
    // The deletion waits for the event loop, so the table is not destroyed inside the current
    // call. The lambda owns the pointer and does not need the dialog, which may be gone by then.
    QTimer::singleShot(0, [table = joined_.release()] { delete table; });
  }
  QDialog::done(result);
}

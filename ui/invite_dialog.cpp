// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/invite_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "game/tarv_program.h"
#include "ui/mnemonics.h"
#include "ui/table_dialog.h"
#include "ui/utf8_text.h"

namespace {
constexpr int QrScale = 5;  // screen pixels a module of the QR code

// Plain text keeps markup characters in a value from being interpreted, and the mouse selection
// lets the host copy it. The parent owns the label.
QLabel* Selectable(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}
}  // namespace

// The texts are bound once, so the dialog keeps the language that was set when it was created.
// Build() already reads texts_ and program_.
TInviteDialog::TInviteDialog(QWidget& window, TTarvProgram& program, TNetworkModule& module)
    : QDialog(&window), program_(program), module_(module), texts_(NetworkTextsFor(program.Settings().Lang)) {
  Build();
  PrepareTableDialog(*this, "InviteDialog");
}

TInviteDialog::~TInviteDialog() = default;

// Creates both pages once. ShowChoices() and ShowTable() pick them by index, so the choices must
// be added first (0) and the open table second (1).
void TInviteDialog::Build() {
  setWindowTitle(Utf8(texts_.InviteCaption));
  pages_ = new QStackedWidget(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  auto* choices = new QWidget(pages_);
  auto* form = new QVBoxLayout(choices);
  auto* seatsLabel = new QLabel(Utf8(texts_.SeatsForPeople), choices);
  seatsLabel->setWordWrap(true);
  form->addWidget(seatsLabel);
  std::vector<TCaptionItem> captions;
  for (std::size_t i = 0; i < SeatBoxes.size(); ++i) {
    // Box i stands for seat i + 1, as seat 0 is not offered, and people see seats counted from 1.
    // The first box is thus seat 1, named "Seat1", with the number 2 in its caption.
    const int seat = static_cast<int>(i) + 1;
    SeatBoxes[i] = new QCheckBox(choices);
    SeatBoxes[i]->setObjectName(QStringLiteral("Seat%1").arg(seat));
    form->addWidget(SeatBoxes[i]);
    captions.push_back({SeatBoxes[i], Utf8(texts_.SeatWord) + QStringLiteral(" %1: ").arg(seat + 1) +
                                          Utf8(program_.Settings().Names.at(static_cast<std::size_t>(seat)))});
  }
  auto* numbers = new QFormLayout();
  TurnTimeBox = new QSpinBox(choices);
  TurnTimeBox->setObjectName(QStringLiteral("TurnTime"));
  TurnTimeBox->setRange(10, 600);
  // Set only here, so a turn time the host has changed is still there at the next opening, unlike
  // the seats and the port, which ShowChoices() sets anew.
  TurnTimeBox->setValue(60);
  PortBox = new QSpinBox(choices);
  PortBox->setObjectName(QStringLiteral("Port"));
  // The range fits the 16 bits of the request's port, so the cast in OpenTable() loses nothing.
  PortBox->setRange(1, 65535);
  auto* turnLabel = new QLabel(choices);
  auto* portLabel = new QLabel(choices);
  // A buddy makes the Alt key of the label move the focus to its field. The labels get their text
  // from SetCaptions() below.
  turnLabel->setBuddy(TurnTimeBox);
  portLabel->setBuddy(PortBox);
  numbers->addRow(turnLabel, TurnTimeBox);
  numbers->addRow(portLabel, PortBox);
  form->addLayout(numbers);
  Message = new QLabel(choices);
  Message->setObjectName(QStringLiteral("Message"));
  Message->setTextFormat(Qt::PlainText);
  Message->setWordWrap(true);
  form->addWidget(Message);
  auto* buttons = new QHBoxLayout();
  OpenButton = new QPushButton(choices);
  OpenButton->setObjectName(QStringLiteral("OpenTable"));
  OpenButton->setDefault(true);
  CancelButton = new QPushButton(choices);
  CancelButton->setObjectName(QStringLiteral("Cancel"));
  buttons->addStretch();
  buttons->addWidget(OpenButton);
  buttons->addWidget(CancelButton);
  form->addLayout(buttons);
  captions.insert(captions.end(), {{turnLabel, Utf8(texts_.TurnTime)},
                                   {portLabel, Utf8(texts_.Port)},
                                   {OpenButton, Utf8(texts_.OpenTable)},
                                   {CancelButton, Utf8(texts_.Cancel)}});
  // All captions of this page go in one call, so that their Alt keys are shared out among them
  // together. The other page has its own call, as the two are not visible at once.
  SetCaptions(captions);
  connect(OpenButton, &QPushButton::clicked, this, &TInviteDialog::OpenTable);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  pages_->addWidget(choices);

  auto* open = new QWidget(pages_);
  auto* shown = new QFormLayout(open);
  AddressLabel = Selectable(open);
  AddressLabel->setObjectName(QStringLiteral("Addresses"));
  CodeLabel = Selectable(open);
  CodeLabel->setObjectName(QStringLiteral("Code"));
  QFont big = CodeLabel->font();
  // The code is shown 1.6 times as large as the normal text, 16 points for a font of 10.
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  CodeLabel->setFont(big);
  LinkLabel = Selectable(open);
  LinkLabel->setObjectName(QStringLiteral("Link"));
  QrLabel = new QLabel(open);
  QrLabel->setObjectName(QStringLiteral("QrCode"));
  GuestsLabel = new QLabel(open);
  GuestsLabel->setObjectName(QStringLiteral("Guests"));
  GuestsLabel->setTextFormat(Qt::PlainText);
  shown->addRow(Utf8(texts_.Addresses), AddressLabel);
  shown->addRow(Utf8(texts_.Code), CodeLabel);
  shown->addRow(Utf8(texts_.Link), LinkLabel);
  // The empty label keeps the QR code in the column of the values.
  shown->addRow(QString(), QrLabel);
  shown->addRow(Utf8(texts_.AtTable), GuestsLabel);
  auto* tableButtons = new QHBoxLayout();
  CloseTableButton = new QPushButton(open);
  CloseTableButton->setObjectName(QStringLiteral("CloseTable"));
  CloseButton = new QPushButton(open);
  CloseButton->setObjectName(QStringLiteral("Close"));
  CloseButton->setDefault(true);
  tableButtons->addStretch();
  tableButtons->addWidget(CloseTableButton);
  tableButtons->addWidget(CloseButton);
  shown->addRow(tableButtons);
  SetCaptions({{CloseTableButton, Utf8(texts_.CloseTable)}, {CloseButton, Utf8(texts_.Close)}});
  connect(CloseTableButton, &QPushButton::clicked, this, &TInviteDialog::CloseTable);
  // Close only hides the dialog and the table stays open to guests. CloseTable() is what ends it.
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::hide);
  pages_->addWidget(open);
}

// The page is chosen anew at each call from whether a table is open. The dialog is not modal and
// may already be visible behind another window, hence raise() and activateWindow().
void TInviteDialog::Present() {
  if (hosted_) {
    ShowTable();
  } else {
    ShowChoices();
  }
  show();
  raise();
  activateWindow();
}

// Seats beyond the game's players are not at the table.
void TInviteDialog::ShowChoices() {
  for (std::size_t i = 0; i < SeatBoxes.size(); ++i) {
    // With 4 players, seats 1 to 3 are enabled and checked and the box of seat 4 is disabled and
    // cleared. Earlier choices are overwritten.
    const bool atTable = static_cast<int>(i) + 1 < program_.Settings().Players;
    SeatBoxes[i]->setEnabled(atTable);
    SeatBoxes[i]->setChecked(atTable);
  }
  PortBox->setValue(program_.NetworkPort());
  Message->clear();
  pages_->setCurrentIndex(0);
  OpenButton->setFocus();
}

// Either refusal leaves the choices on screen with a message, so the host can correct them and try
// again.
void TInviteDialog::OpenTable() {
  THostRequest request;
  for (std::size_t i = 0; i < SeatBoxes.size(); ++i) {
    if (SeatBoxes[i]->isEnabled() && SeatBoxes[i]->isChecked()) request.PeopleSeats.push_back(static_cast<int>(i) + 1);
  }
  if (request.PeopleSeats.empty()) {
    Message->setText(Utf8(texts_.NoSeatChosen));
    return;
  }
  request.TurnTime = TurnTimeBox->value();
  request.Port = static_cast<uint16_t>(PortBox->value());
  // A null result means that no table was opened. It is reported as a refused port, with the
  // number selected for typing another.
  hosted_ = module_.Host(program_, request);
  if (!hosted_) {
    Message->setText(Utf8(texts_.PortRefused) + QStringLiteral(" %1.\n").arg(request.Port) + Utf8(texts_.OtherPort));
    PortBox->setFocus();
    PortBox->selectAll();
    return;
  }
  // Only a port that worked is remembered for the next time.
  program_.KeepNetworkPort(request.Port);
  // The callback captures this dialog, which owns the table through hosted_.
  hosted_->OnGuestsChanged = [this] { ShowGuests(); };
  // Read once for each opened table. The address list and the join link both use this copy.
  addresses_ = module_.Addresses();
  ShowTable();
}

// Empty while no table is open. The port and the code come from the table itself, not from the
// input fields.
QString TInviteDialog::JoinLink() const {
  if (!hosted_) return {};
  // Without a known address the link falls back to the loopback address, which reaches only this
  // computer.
  const QString host = addresses_.empty() ? QStringLiteral("127.0.0.1") : Utf8(addresses_.front());
  // An IPv6 address takes brackets in a link.
  const QString where = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
  return QStringLiteral("http://%1:%2/?code=%3").arg(where).arg(hosted_->Port()).arg(Utf8(hosted_->Code()));
}

// Needs an open table, as hosted_ is used unchecked: both callers test it first.
void TInviteDialog::ShowTable() {
  QStringList addresses;
  for (const std::string& address : addresses_) addresses.append(Utf8(address));
  AddressLabel->setText(addresses.join(QLatin1Char('\n')) + QStringLiteral("\n") + Utf8(texts_.Port) +
                        QStringLiteral(" %1").arg(hosted_->Port()));
  CodeLabel->setText(Utf8(hosted_->Code()));
  LinkLabel->setText(JoinLink());
  const QImage qr = module_.QrCode(JoinLink().toStdString());
  // The default scaling does not smooth, so the edges of the modules stay sharp: an image 29
  // pixels wide becomes 145.
  QrLabel->setPixmap(QPixmap::fromImage(qr.scaled(qr.size() * QrScale)));
  ShowGuests();
  pages_->setCurrentIndex(1);
  CloseButton->setFocus();
}

void TInviteDialog::ShowGuests() {
  // reset() in CloseTable() empties the pointer before it destroys the table, so a change reported
  // during that destruction ends here.
  if (!hosted_) return;
  QStringList lines;
  for (const TGuestSeat& guest : hosted_->Guests()) {
    // Numbered as on the choices page, where seat 1 is shown as 2. A free seat, a present guest
    // and one who is away each get their own wording.
    QString line = Utf8(texts_.SeatWord) + QStringLiteral(" %1: ").arg(guest.Seat + 1);
    if (!guest.Taken) {
      line += Utf8(texts_.FreeSeat);
    } else {
      line += Utf8(guest.Name);
      if (!guest.Connected) line += QStringLiteral(" (") + Utf8(texts_.Away) + QLatin1Char(')');
    }
    lines.append(line);
  }
  GuestsLabel->setText(lines.join(QLatin1Char('\n')));
}

void TInviteDialog::CloseTable() {
  // Hosting() is false from here on, and the next Present() offers the choices again.
  hosted_.reset();
  hide();
}

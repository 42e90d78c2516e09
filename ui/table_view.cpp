// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table_view.h"

#include <QAccessible>
#include <QFrame>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>

#include "game/program_view.h"
#include "game/seat_table.h"
#include "ui/bitmaps.h"
#include "ui/fonts.h"
#include "ui/motion_drawing.h"
#include "ui/table_accessibility.h"
#include "ui/text_label.h"
#include "ui/timings.h"
#include "ui/utf8_text.h"
#include "ui/window_placement.h"

namespace {
constexpr QColor Yellow{255, 255, 0};

struct SeatPlace {
  int32_t Y, X, HandDY, HandDX, LabelDY, LabelDX, Portrait;
};

// The human's cards lie under his portrait, seat 1's to its left, seat 2's above it;
// seats 3 and 4 hold theirs up and to the right with the label under the portrait.
constexpr std::array<SeatPlace, 5> InitialPlaces{{
    {300, 300, 40, 0, 8, 40, 23},
    {230, 110, 0, -100, 10, 40, 24},
    {115, 210, -110, 0, 10, 40, 25},
    {115, 460, -85, 50, 40, 0, 26},
    {300, 520, -85, 50, 40, 0, 27},
}};

constexpr int CardStepX = 14;
constexpr int CardStepY = 4;

QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& place, const QFont& font) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  button->setFont(font);
  button->setCursor(Qt::PointingHandCursor);
  button->setAutoDefault(false);
  return button;
}

QAccessibleInterface* TableFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("TTableView")) return nullptr;
  auto* table = static_cast<TTableView*>(object);
  return NewTableAccessible(table, table->Presenter());
}

// Gives the table area an accessible name and description; once per program.
void InstallTableAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(TableFactory);
    return true;
  }();
  (void)installed;
}
}  // namespace

TTableView::TTableView(QWidget& window, const TSeatTable& table, const TBitmaps& bitmaps)
    : QWidget(&window), table_(&table), bitmaps_(bitmaps) {
  setObjectName(QStringLiteral("Client"));
  setMinimumSize(MinClientWidth, MinClientHeight);
  setAutoFillBackground(true);
  QPalette green = palette();
  green.setColor(QPalette::Window, TableGreen);
  setPalette(green);
  InstallTableAccessibility();
  CreateControls();
  CreateSeatViews();
  connect(&motion_, &TTableMotion::Advanced, this, &TTableView::ShowMotionFrame);
  // Words held back for the moves before them are shown once nothing moves.
  connect(&motion_, &TTableMotion::Ended, this, &TTableView::ShowTexts);
}

void TTableView::CreateControls() {
  LB_Kon = TTextLabel::Create(this, "LB_Kon", {278, 204}, SansFont(15, true));
  LB_Kon->SetFontColour(Yellow);
  LB_Man = TTextLabel::Create(this, "LB_Man", {411, 400}, SansFont(15, true));
  LB_Man_Tarv = TTextLabel::Create(this, "LB_Man_Tarv", {296, 447}, SansFont(11, true));
  NGameB = MakeButton(this, "NGameB", {429, 441, 94, 25}, SansFont(13));

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameShape(QFrame::NoFrame);
  Panel1->setGeometry(24, 374, 249, 97);
  Panel1->setAutoFillBackground(true);
  LB_Bet = TTextLabel::Create(Panel1, "LB_Bet", {11, 11}, SansFont(13, true));
  B_BetMinus = MakeButton(Panel1, "B_BetMinus", {8, 36, 26, 24}, SansFont(16, true));
  // The bet buttons have no letter for a mnemonic; the window's + and - keys stand in for one.
  B_BetMinus->setText(QStringLiteral("-"));
  BetBox = TTextLabel::Create(Panel1, "BetBox", {37, 40}, SansFont(15, true));
  BetBox->SetFontColour(Qt::black);
  BetBox->SetCaption(Utf8(table_->Bet()));
  B_BetPlus = MakeButton(Panel1, "B_BetPlus", {56, 36, 26, 24}, SansFont(16, true));
  B_BetPlus->setText(QStringLiteral("+"));
  LB_ManMoney = TTextLabel::Create(Panel1, "LB_ManMoney", {113, 30}, SansFont(15, true));
  LB_ManMoney->SetFontColour(Qt::black);
  PL = MakeButton(Panel1, "PL", {8, 64, 73, 25}, SansFont(13));
  UP = MakeButton(Panel1, "UP", {88, 64, 73, 25}, SansFont(13));
  VS = MakeButton(Panel1, "VS", {168, 64, 73, 25}, SansFont(13));
  for (QWidget* control : std::initializer_list<QWidget*>{LB_Kon, LB_Man, LB_Man_Tarv, NGameB, Panel1, LB_Bet,
                                                          B_BetMinus, BetBox, B_BetPlus, LB_ManMoney, PL, UP, VS}) {
    placements_.Remember(control, dynamic_cast<TTextLabel*>(control) != nullptr);
  }
}

void TTableView::SetGrowing(bool growing) {
  growing_ = growing;
  FitLeastSize(room_);
  if (!SeatViews.empty()) FormResize();
  PlaceAgain(*window());
}

// A growing table also shrinks, so that the window fits a screen smaller than the table.
// The classic table keeps its size wherever its screen has room for it; on a smaller screen
// it may shrink as far as the growing table does.
void TTableView::FitLeastSize(QSize room) {
  room_ = room;
  const QSize classic(MinClientWidth, MinClientHeight);
  if (growing_) {
    setMinimumSize(MinGrowingClient);
  } else {
    setMinimumSize(std::clamp(room.width(), MinGrowingClient.width(), classic.width()),
                   std::clamp(room.height(), MinGrowingClient.height(), classic.height()));
  }
}

void TTableView::UpdateScale() {
  const QSize classic(MinClientWidth, MinClientHeight);
  if (!growing_ && width() >= classic.width() && height() >= classic.height()) {
    placements_.SetScale({});
    layoutSize_ = size();
    return;
  }
  // A classic table smaller than its least size is that table made smaller.
  const QSize own = growing_ ? TableWindowSize - (window()->size() - size()) : classic;
  const qreal factor = std::min(width() / qreal(own.width()), height() / qreal(own.height()));
  const QPoint origin(qRound((width() - own.width() * factor) / 2), qRound((height() - own.height() * factor) / 2));
  placements_.SetScale({factor, origin});
  layoutSize_ = own;
}

void TTableView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Fr_Paint(painter);
  // Screen readers learn of a changed table when it is drawn anew.
  if (QAccessible::isActive()) AnnounceTable(*this, *table_, spokenDescription_);
}

void TTableView::resizeEvent(QResizeEvent*) { FormResize(); }

// A portrait's tooltip names its seat, as the statistics window does.
bool TTableView::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  for (std::size_t i = 0; i < SeatViews.size(); ++i) {
    const VisGamer& record = SeatViews[i];
    const QRect portrait = PortraitPlace(record);
    if (table_->Seat(static_cast<int>(i)).Seated && portrait.contains(help->pos())) {
      // A tooltip takes a text that looks like markup for markup: such a name is shown as it is.
      const QString& name = record.Name;
      QToolTip::showText(help->globalPos(),
                         Qt::mightBeRichText(name) ? Qt::convertFromPlainText(name, Qt::WhiteSpaceNoWrap) : name, this,
                         portrait);
      return true;
    }
  }
  QToolTip::hideText();
  event->ignore();
  return true;
}

void TTableView::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  emit Clicked();
}

void TTableView::CreateSeatViews() {
  SeatViews.assign(TSeatTable::Seats, VisGamer{});
  for (std::size_t i = 0; i < SeatViews.size() && i < InitialPlaces.size(); ++i) {
    VisGamer& record = SeatViews[i];
    const SeatPlace& place = InitialPlaces[i];
    record.Y = place.Y;
    record.X = place.X;
    record.HandDY = place.HandDY;
    record.HandDX = place.HandDX;
    record.LabelDY = place.LabelDY;
    record.LabelDX = place.LabelDX;
    record.Portrait = place.Portrait;
  }
  for (std::size_t i = 0; i < SeatViews.size(); ++i) {
    VisGamer& record = SeatViews[i];
    record.Label = new TTextLabel(this);
    record.Label->setObjectName(QStringLiteral("SeatLabel%1").arg(i));
    // Eight points at the layout's 96 dots per inch.
    record.Label->setFont(SansFont(11, true));
    record.Label->SetFontColour(Qt::black);
    record.Label->move(record.X + record.LabelDX, record.Y + record.LabelDY);
    record.Label->show();
    placements_.Remember(record.Label, true);
  }
  ShowNames();
}

// A table joined over the network may name a seat anew at any step: a guest sat down.
void TTableView::ShowNames() {
  for (std::size_t i = 0; i < SeatViews.size(); ++i) {
    const QString name = Utf8(table_->SeatName(static_cast<int>(i)));
    if (name == SeatViews[i].Name) continue;
    SeatViews[i].Name = name;
    SeatViews[i].Label->SetSpokenPrefix(SeatViews[i].Name + QLatin1Char(':'));
  }
}

void TTableView::ShowTexts() {
  ShowPotAndBet();
  ShowTold(Told());
}

void TTableView::ShowPotAndBet() {
  LB_Kon->SetCaption(Utf8(table_->Pot()));
  BetBox->SetCaption(Utf8(table_->Bet()));
  if (motion_.Running()) ShowPotInMotion();
}

TTableView::TToldTexts TTableView::Told() const {
  TToldTexts told{Utf8(table_->Status()), Utf8(table_->Points()), Utf8(table_->Money()), {}};
  for (std::size_t i = 0; i < SeatViews.size(); ++i) told.Seats.append(Utf8(table_->SeatLabel(static_cast<int>(i))));
  return told;
}

void TTableView::ShowTold(const TToldTexts& told) {
  LB_Man->SetCaption(told.Status);
  LB_Man_Tarv->SetCaption(told.Points);
  LB_ManMoney->SetCaption(told.Money);
  for (std::size_t i = 0; i < SeatViews.size() && i < static_cast<std::size_t>(told.Seats.size()); ++i) {
    SeatViews[i].Label->SetCaption(told.Seats[static_cast<qsizetype>(i)]);
  }
}

void TTableView::BlackenSeatLabels() {
  for (VisGamer& record : SeatViews) record.Label->SetFontColour(Qt::black);
}

void TTableView::ApplyLanguage(const TTextTable& texts) {
  LB_Bet->SetCaption(QString::fromStdString(TextOf(texts, TTextId::Bet)));
  LB_Kon->SetSpokenPrefix(QString::fromStdString(TextOf(texts, TTextId::Kon)));
  ShowTexts();
}

void TTableView::SetTable(const TSeatTable& table) {
  motion_.Finish();
  table_ = &table;
  ShowNames();
  BlackenSeatLabels();
  ShowTexts();
  update();
}

void TTableView::Show(TTableChange change, int seat, const TTableMove& move) {
  const bool newTable = change == TTableChange::Cleared || change == TTableChange::Restored;
  ShowNames();
  if (newTable || change == TTableChange::Dealt) BlackenSeatLabels();
  TTextLabel* decided = change == TTableChange::Decision ? SeatViews.at(static_cast<std::size_t>(seat)).Label : nullptr;
  const QString heardBefore = decided ? decided->accessibleName() : QString();
  // A dealer's label may be caught mid-blink; its decision is shown in black, the human's
  // included, since the timer no longer touches it once the deal has ended.
  if (decided) decided->SetFontColour(Qt::black);
  ShowPotAndBet();
  // On a moving table the words of a step come with its move, or after the moves before
  // it: the money and the result wait for the pot to go to the winner.
  const TToldTexts told = Told();
  if (animated_ || motion_.Running()) StartMove(change, seat, move, told);
  if (!motion_.Running()) ShowTold(told);
  // Screen readers hear every decision, also one that repeats the label's last words.
  if (decided && decided->Caption() == told.Seats.value(seat) && decided->accessibleName() == heardBefore) {
    QAccessibleEvent again(decided, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&again);
  }
  // Each new table and each decision is on screen before the next seat acts or a box
  // asks the human; the open hands before the labels tell the result.
  switch (change) {
    case TTableChange::Dealt:
    case TTableChange::Decision:
    case TTableChange::HandsOpened:
    case TTableChange::Restored:
      repaint();
      break;
    default:
      update();
      break;
  }
}

void TTableView::SetAnimated(bool animated) {
  animated_ = animated;
  if (!animated) motion_.Finish();
}

void TTableView::StartMove(TTableChange change, int seat, const TTableMove& move, const TToldTexts& told) {
  const auto add = [this, &told](TMove moving) {
    moving.OnStart = [this, told] { ShowTold(told); };
    motion_.Add(std::move(moving));
  };
  switch (change) {
    case TTableChange::Cleared:
    case TTableChange::Restored:
      // The moves belonged to a table that is gone.
      motion_.Clear();
      return;
    case TTableChange::Dealt:
      if (animated_ && seat >= 0 && !move.Seats.empty()) add({TMoveKind::Deal, seat, move.Seats, 0, 0, DealMotion, {}});
      break;
    case TTableChange::Decision:
    case TTableChange::Joined:
      if (animated_ && seat >= 0 && move.Paid > 0) {
        add({TMoveKind::Payment, seat, {}, move.PotBefore, move.Paid, PaymentMotion, {}});
      }
      break;
    case TTableChange::HandsOpened:
      if (animated_ && !move.Seats.empty()) add({TMoveKind::Turn, -1, move.Seats, 0, 0, TurnMotion, {}});
      break;
    case TTableChange::DealEnded:
      if (animated_ && (move.PotKept || seat >= 0)) {
        add({move.PotKept ? TMoveKind::PotKept : TMoveKind::PotWon, seat, {}, 0, 0, PotMotion, {}});
      }
      break;
    default:
      return;
  }
  ShowMotionFrame();
}

TMovePlaces TTableView::MovePlaces() const {
  TMovePlaces places;
  for (std::size_t i = 0; i < SeatViews.size() && i < places.Portraits.size(); ++i) {
    const VisGamer& record = SeatViews[i];
    places.Portraits[i] = QPoint(record.X, record.Y);
    places.Hands[i] = QPoint(record.X + record.HandDX, record.Y + record.HandDY);
  }
  places.Pot = MoneyPlace();
  return places;
}

TMoveLook TTableView::MoveLook(const TMovePlaces& places) const {
  return {bitmaps_, Scale(), places, LB_Kon->font(), Utf8(table_->Pot())};
}

QRegion TTableView::MotionArea() const {
  const TMovePlaces places = MovePlaces();
  return MovingArea(motion_, MoveLook(places));
}

void TTableView::ShowMotionFrame() {
  const QRegion area = MotionArea();
  update(area | movingArea_);
  movingArea_ = area;
  ShowPotInMotion();
  // What moves passes under the seat labels, which stay readable; at rest they cover
  // nothing, so the classic table is drawn as it always was.
  const bool moving = motion_.Running();
  for (VisGamer& record : SeatViews) record.Label->setAutoFillBackground(moving);
}

void TTableView::ShowPotInMotion() {
  const std::optional<int64_t> pot = PotInMotion(motion_);
  LB_Kon->ShowInPassing(pot ? QString::number(*pot) : QString());
}

void TTableView::FormResize() {
  const int growX = std::max(0, minimumWidth() - width());
  const int growY = std::max(0, minimumHeight() - height());
  if (growX > 0 || growY > 0) window()->resize(window()->width() + growX, window()->height() + growY);
  if (SeatViews.empty()) return;
  UpdateScale();
  LayoutTable();
}

// Every quotient is an integer division truncated on its own before it is added;
// rounding the sum instead would move some places by a pixel.
void TTableView::LayoutTable() {
  const int W = layoutSize_.width();
  const int H = layoutSize_.height();
  const int h = W / 2;
  const std::array<std::pair<int, int>, 5> places{{
      {H - 185, h - W / 10},
      {H / 2, W / 6},
      {H / 4, h - W / 5},
      {H / 5, h + W / 6},
      {H / 2 + H / 8, h + W / 4},
  }};
  for (std::size_t i = 0; i < SeatViews.size() && i < places.size(); ++i) {
    SeatViews[i].Y = places[i].first;
    SeatViews[i].X = places[i].second;
  }
  placements_.MoveTo(LB_Man_Tarv, {SeatViews[0].X, SeatViews[0].Y + 150});
  const QRect panel = placements_.Classic(Panel1);
  placements_.MoveTo(Panel1, {panel.x(), H - panel.height()});
  placements_.MoveTo(LB_Kon, {h, H / 2});
  placements_.MoveTo(NGameB, {W - W / 4, H - H / 15});
  placements_.MoveTo(LB_Man, {W - W / 3, H - H / 5});
  for (VisGamer& record : SeatViews) {
    placements_.MoveTo(record.Label, {record.X + record.LabelDX, record.Y + record.LabelDY});
  }
  update();
}

QPoint TTableView::MoneyPlace() const { return placements_.Classic(LB_Kon).topLeft() + QPoint(-10, 20); }

void TTableView::Fr_Paint(QPainter& painter) {
  bitmaps_.Draw(painter, MoneyBitmap, Scale().Map(MoneyPlace()), Scale().Factor);
  for (std::size_t i = 0; i < SeatViews.size(); ++i) DrawSeat(painter, static_cast<int>(i));
  if (!motion_.Running()) return;
  const TMovePlaces places = MovePlaces();
  DrawMoving(painter, motion_, MoveLook(places));
}

QRect TTableView::PortraitPlace(const VisGamer& record) const {
  return Scale().Map(QRect(QPoint(record.X, record.Y), bitmaps_.Size(record.Portrait)));
}

void TTableView::DrawSeat(QPainter& painter, int seat) {
  const TSeatShown shown = table_->Seat(seat);
  if (!shown.Seated) return;
  const VisGamer& record = SeatViews[static_cast<std::size_t>(seat)];
  if (shown.HandShown) {
    DrawHand(painter, record.X + record.HandDX, record.Y + record.HandDY, shown, HandInMotion(motion_, seat));
  }
  const QPoint portrait(record.X, record.Y);
  bitmaps_.Draw(painter, record.Portrait, PortraitPlace(record).topLeft(), Scale().Factor);
  if (seat == table_->WaitingSeat()) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::yellow, 2 * Scale().Factor));
    painter.drawRoundedRect(Scale().Map(QRect(portrait - QPoint(4, 4), QSize(40, 40))), 4 * Scale().Factor,
                            4 * Scale().Factor);
    painter.restore();
  }
}

void TTableView::DrawHand(QPainter& painter, int left, int top, const TSeatShown& shown, const THandInMotion& motion) {
  const bool faceUp = shown.FaceUp && !motion.FaceDown;
  for (int k = 0; k < std::min(3, motion.Cards); ++k) {
    const int id = faceUp ? CardBitmapId(shown.Cards[static_cast<std::size_t>(k)]) : CardBackBitmap;
    // A slot without a real card (only a damaged saved game holds one) stays empty.
    if (id < 1 || id > CardBackBitmap) continue;
    const QPoint at = Scale().Map(QPoint(left + CardStepX * k, top + CardStepY * k));
    if (motion.Width >= 1.0) {
      bitmaps_.Draw(painter, id, at, Scale().Factor);
      continue;
    }
    // A turning card narrows to its edge and widens again, about its middle.
    painter.save();
    const qreal middle = at.x() + bitmaps_.Size(id).width() * Scale().Factor / 2;
    painter.translate(middle, 0);
    painter.scale(std::max(motion.Width, 0.01), 1.0);
    painter.translate(-middle, 0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    bitmaps_.Draw(painter, id, at, Scale().Factor);
    painter.restore();
  }
}

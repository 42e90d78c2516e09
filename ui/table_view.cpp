#include "ui/table_view.h"

#include <QAccessible>
#include <QFrame>
#include <QMouseEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <algorithm>

#include "engine/Tgamer.h"
#include "engine/table_session.h"
#include "settings/game_settings.h"
#include "ui/bitmaps.h"
#include "ui/fonts.h"
#include "ui/table_accessibility.h"
#include "ui/text_label.h"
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

QString Number(int32_t value) { return QString::number(value); }
}  // namespace

int CardBitmapId(const Card& card) {
  if (card.Rank == RankJoker) return 21;
  return card.Suit * 5 + card.Rank + 1;
}

TTableView::TTableView(QWidget& window, const TTableSource& source) : QWidget(&window), source_(source) {
  setObjectName(QStringLiteral("Client"));
  setMinimumSize(MinClientWidth, MinClientHeight);
  setAutoFillBackground(true);
  QPalette green = palette();
  green.setColor(QPalette::Window, TableGreen);
  setPalette(green);
  InstallTableAccessibility();
  CreateControls();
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
  B_BetMinus->setText(QStringLiteral("-"));
  // The bet buttons have no letter for a mnemonic; their own keys stand in for one.
  B_BetMinus->setShortcut(Qt::Key_Minus);
  BetBox = TTextLabel::Create(Panel1, "BetBox", {37, 40}, SansFont(15, true));
  BetBox->SetFontColour(Qt::black);
  BetBox->SetCaption(Number(FirstStake));
  B_BetPlus = MakeButton(Panel1, "B_BetPlus", {56, 36, 26, 24}, SansFont(16, true));
  B_BetPlus->setText(QStringLiteral("+"));
  B_BetPlus->setShortcut(Qt::Key_Plus);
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
  // A growing table also shrinks, so that the window fits a screen smaller than the table.
  setMinimumSize(growing ? MinGrowingClient : QSize(MinClientWidth, MinClientHeight));
  if (!SeatViews.empty()) FormResize();
  QWidget& form = *window();
  if (form.isVisible()) PlaceOnScreen(form, form.pos(), form.size());
}

void TTableView::UpdateScale() {
  const QSize own = TableWindowSize - (window()->size() - size());
  if (!growing_) {
    placements_.SetScale({});
    layoutSize_ = size();
    return;
  }
  const qreal factor = std::min(width() / qreal(own.width()), height() / qreal(own.height()));
  const QPoint origin(qRound((width() - own.width() * factor) / 2), qRound((height() - own.height() * factor) / 2));
  placements_.SetScale({factor, origin});
  layoutSize_ = own;
}

void TTableView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Fr_Paint(painter);
  // Screen readers learn of a changed table when it is drawn anew.
  if (QAccessible::isActive()) AnnounceTable(*this, spokenDescription_);
}

void TTableView::resizeEvent(QResizeEvent*) { FormResize(); }

// A portrait's tooltip names its seat, as the statistics window does.
bool TTableView::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  for (const VisGamer& record : SeatViews) {
    const QRect portrait = PortraitPlace(record);
    if (Seated(record) && portrait.contains(help->pos())) {
      QToolTip::showText(help->globalPos(), record.Name, this, portrait);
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

void TTableView::MarkWaitingSeat(const TGamerTarv* seat) {
  waitingSeat_ = seat;
  update();
}

void TTableView::CreateSeatViews() {
  SeatViews.assign(static_cast<std::size_t>(source_.Settings().TableSeats), VisGamer{});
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
  BindSeats();
}

void TTableView::BindSeats() {
  const TCardGameTarv& game = source_.Session().Game();
  for (std::size_t i = 0; i < SeatViews.size(); ++i) {
    VisGamer& record = SeatViews[i];
    record.Bound = false;
    record.Seat = i < game.Seats.size() ? &game.Seats[i] : nullptr;
    record.Bound = record.Seat != nullptr;
  }
  SetSeatNames();
}

void TTableView::SetSeatNames() {
  const GameSettings& settings = source_.Settings();
  for (std::size_t i = 0; i < SeatViews.size() && i < settings.Names.size(); ++i) {
    SeatViews[i].Name = QString::fromStdString(settings.Names[i]);
    SeatViews[i].Label->SetSpokenPrefix(SeatViews[i].Name + QLatin1Char(':'));
  }
}

void TTableView::ClearTableLabels() {
  LB_ManMoney->SetCaption(source_.Text(TextId::Money));
  LB_Man_Tarv->SetCaption(QString());
  LB_Man->SetCaption(QString());
  LB_Kon->SetCaption(QString());
  for (VisGamer& record : SeatViews) {
    record.Label->SetCaption(QString());
    record.Label->SetFontColour(Qt::black);
  }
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

void TTableView::Fr_Paint(QPainter& painter) {
  source_.Bitmaps().Draw(painter, MoneyBitmap, Scale().Map(placements_.Classic(LB_Kon).topLeft() + QPoint(-10, 20)),
                       Scale().Factor);
  for (const VisGamer& record : SeatViews) {
    if (Seated(record)) DrawSeat(painter, record);
  }
}

bool TTableView::Seated(const VisGamer& record) const {
  const auto index = static_cast<int>(&record - SeatViews.data());
  return index < source_.Session().Game().SeatCount;
}

QRect TTableView::PortraitPlace(const VisGamer& record) const {
  return Scale().Map(QRect(QPoint(record.X, record.Y), source_.Bitmaps().Size(record.Portrait)));
}

void TTableView::DrawSeat(QPainter& painter, const VisGamer& record) {
  if (record.Seat && record.Seat->InDeal) {
    DrawHand(painter, record.X + record.HandDX, record.Y + record.HandDY, ShowsFaceUp(record), record.Seat->Hand);
  }
  const QPoint portrait(record.X, record.Y);
  source_.Bitmaps().Draw(painter, record.Portrait, PortraitPlace(record).topLeft(), Scale().Factor);
  if (record.Seat != nullptr && record.Seat == waitingSeat_) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::yellow, 2 * Scale().Factor));
    painter.drawRoundedRect(Scale().Map(QRect(portrait - QPoint(4, 4), QSize(40, 40))), 4 * Scale().Factor,
                            4 * Scale().Factor);
    painter.restore();
  }
}

bool TTableView::ShowsFaceUp(const VisGamer& record) const {
  const TTableSession& session = source_.Session();
  return record.Seat == session.Game().Human || session.CardsOpen();
}

void TTableView::DrawHand(QPainter& painter, int left, int top, bool faceUp, const TGamerPack& hand) {
  for (int k = 0; k < 3; ++k) {
    const int id = faceUp ? CardBitmapId(hand.Cards[static_cast<std::size_t>(k)]) : CardBackBitmap;
    // A slot without a real card (only a damaged saved game holds one) stays empty.
    if (id < 1 || id > CardBackBitmap) continue;
    source_.Bitmaps().Draw(painter, id, Scale().Map(QPoint(left + CardStepX * k, top + CardStepY * k)), Scale().Factor);
  }
}

TTextLabel& TTableView::LabelOf(const TGamerTarv& seat) const {
  return *SeatViews.at(static_cast<std::size_t>(source_.Session().Game().SeatIndexOf(&seat))).Label;
}

void TTableView::ShowDeal() {
  const TCardGameTarv& game = source_.Session().Game();
  ClearTableLabels();
  if (const int dealer = game.SeatIndexOf(game.Dealer); dealer >= 0) {
    SeatViews[static_cast<std::size_t>(dealer)].Label->SetCaption(source_.Text(TextId::Dealer));
  }
  ShowPot();
  ShowStake();
  LB_Man_Tarv->SetCaption(source_.Text(TextId::YouHave) + Number(game.Human->HandPoints));
  ShowHumanMoney();
  // The new hands are on the table before any seat acts or any box asks the human.
  repaint();
}

void TTableView::ShowDecision(const TGamerTarv& seat) {
  const TCardGameTarv& game = source_.Session().Game();
  ShowPot();
  TTextLabel& label = LabelOf(seat);
  const QString heardBefore = label.accessibleName();
  // A dealer's label may be caught mid-blink; its decision is shown in black, the
  // human's included, since the timer no longer touches it once the deal has ended.
  label.SetFontColour(Qt::black);
  switch (seat.Decision) {
    case DecisionBet:
      label.SetCaption(source_.Text(TextId::MyBet) + Number(game.GetBet()) + QStringLiteral(" peso"));
      ShowStake();
      break;
    case DecisionDrop:
      label.SetCaption(source_.Text(TextId::DropDecision));
      break;
    case DecisionOpen:
      label.SetCaption(source_.Text(TextId::OpenDecision));
      break;
    default:
      break;
  }
  // What the human pays shows at once in his money.
  if (&seat == game.Human) ShowHumanMoney();
  // Screen readers hear every decision, also one that repeats the label's last words.
  if (label.accessibleName() == heardBefore) {
    QAccessibleEvent again(&label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&again);
  }
  // Each decision is on screen before the next seat acts.
  repaint();
}

void TTableView::ShowHumanTurn() {
  LB_Man->SetCaption(source_.Text(TextId::YourTurn) + QLatin1Char(' ') +
                     QString::fromStdString(source_.Settings().Names[0]));
  ShowHumanMoney();
}

void TTableView::ShowDealEnd() {
  const TCardGameTarv& game = source_.Session().Game();
  // The open hands are on the table before the labels tell the result.
  repaint();
  // Seats beyond this game's players may still carry InDeal from an earlier, larger game.
  const std::size_t players = static_cast<std::size_t>(std::max(0, game.SeatCount));
  for (std::size_t i = 0; i < SeatViews.size() && i < players; ++i) {
    const VisGamer& record = SeatViews[i];
    if (record.Seat == nullptr || !record.Seat->InDeal) continue;
    record.Label->SetCaption(record.Label->Caption() + QLatin1Char('\r') + source_.Text(TextId::IHave) +
                             QLatin1Char(' ') + Number(record.Seat->HandPoints));
  }
  if (game.SvaraPending) {
    LB_Man->SetCaption(SvaraText());
    return;
  }
  const int winner = game.SeatIndexOf(game.RingHead);
  LB_Man->SetCaption(source_.Text(TextId::WinnerIs) +
                     (winner >= 0 ? SeatViews[static_cast<std::size_t>(winner)].Name : QString()));
  // The pot is already paid to the winner.
  ShowHumanMoney();
}

QString TTableView::SvaraText() const {
  const TCardGameTarv& game = source_.Session().Game();
  // The text's own trailing blank and the first separator make two blanks before the first name.
  QString text = source_.Text(TextId::Svara);
  const TGamerTarv* seat = game.RingHead;
  for (int step = 0; seat != nullptr && step < SeatSlots; ++step) {
    text += QLatin1Char(' ') + SeatViews[static_cast<std::size_t>(game.SeatIndexOf(seat))].Name;
    seat = seat->Next;
    if (seat == game.RingHead) break;
  }
  return text;
}

void TTableView::ShowPot() { LB_Kon->SetCaption(Number(source_.Session().Game().Pot)); }

void TTableView::ShowStake() { BetBox->SetCaption(Number(source_.Session().Stake())); }

void TTableView::ShowHumanMoney() {
  LB_ManMoney->SetCaption(source_.Text(TextId::Money) + Number(source_.Session().Game().Human->Money));
}

std::array<std::string, 5> TTableView::SeatCaptions() const {
  std::array<std::string, 5> captions;
  for (std::size_t i = 0; i < captions.size() && i < SeatViews.size(); ++i) {
    captions[i] = SeatViews[i].Label->Caption().toStdString();
  }
  return captions;
}

void TTableView::ShowSaved(const std::array<std::string, 5>& seatCaptions, const std::string& status) {
  const TGamerTarv& human = *source_.Session().Game().Human;
  ClearTableLabels();
  BindSeats();
  LB_Man->SetCaption(QString::fromStdString(status));
  for (std::size_t i = 0; i < SeatViews.size() && i < seatCaptions.size(); ++i) {
    SeatViews[i].Label->SetCaption(QString::fromStdString(seatCaptions[i]));
  }
  // The file keeps no pot, money or bet labels: show the loaded game's own values.
  ShowPot();
  ShowHumanMoney();
  if (human.InDeal) LB_Man_Tarv->SetCaption(source_.Text(TextId::YouHave) + Number(human.HandPoints));
  ShowStake();
  repaint();
}

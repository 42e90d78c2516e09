#include "ui/table_view.h"

#include <QAccessible>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <array>

#include "engine/Tgamer.h"
#include "settings/game_settings.h"
#include "ui/bitmaps.h"
#include "ui/fonts.h"
#include "ui/main_window.h"
#include "ui/table_accessibility.h"
#include "ui/text_label.h"

namespace {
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
}  // namespace

int CardBitmapId(const Card& card) {
  if (card.Rank == RankJoker) return 21;
  return card.Suit * 5 + card.Rank + 1;
}

TTableArea::TTableArea(TForm_m& form) : QWidget(&form), form_(form) {
  setObjectName(QStringLiteral("Client"));
  setMinimumSize(MinClientWidth, MinClientHeight);
  setAutoFillBackground(true);
  QPalette green = palette();
  green.setColor(QPalette::Window, TableGreen);
  setPalette(green);
  InstallTableAccessibility();
}

void TTableArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  form_.Fr_Paint(painter);
  // Screen readers learn of a changed table when it is drawn anew.
  if (QAccessible::isActive()) AnnounceTable(*this, spokenDescription_);
}

void TTableArea::resizeEvent(QResizeEvent*) { form_.FormResize(); }

void TForm_m::CreateSeatViews() {
  SeatViews.assign(static_cast<std::size_t>(Settings.TableSeats), VisGamer{});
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
    record.Label = new TTextLabel(Client);
    record.Label->setObjectName(QStringLiteral("SeatLabel%1").arg(i));
    // Eight points at the layout's 96 dots per inch.
    record.Label->setFont(SansFont(11, true));
    record.Label->SetFontColour(Qt::black);
    record.Label->move(record.X + record.LabelDX, record.Y + record.LabelDY);
    record.Label->show();
  }
  BindSeats();
}

void TForm_m::BindSeats() {
  for (std::size_t i = 0; i < SeatViews.size(); ++i) {
    VisGamer& record = SeatViews[i];
    record.Bound = false;
    record.Seat = i < Game->Seats.size() ? &Game->Seats[i] : nullptr;
    record.Bound = record.Seat != nullptr;
  }
  SetSeatNames();
}

void TForm_m::SetSeatNames() {
  for (std::size_t i = 0; i < SeatViews.size() && i < Settings.Names.size(); ++i) {
    SeatViews[i].Name = QString::fromStdString(Settings.Names[i]);
    SeatViews[i].Label->SetSpokenPrefix(SeatViews[i].Name + QLatin1Char(':'));
  }
}

void TForm_m::ClearTableLabels() {
  LB_ManMoney->SetCaption(Text(16));
  LB_Man_Tarv->SetCaption(QString());
  LB_Man->SetCaption(QString());
  LB_Kon->SetCaption(QString());
  for (VisGamer& record : SeatViews) {
    record.Label->SetCaption(QString());
    record.Label->SetFontColour(Qt::black);
  }
}

void TForm_m::FormResize() {
  const QSize client = Client->size();
  const int growX = std::max(0, MinClientWidth - client.width());
  const int growY = std::max(0, MinClientHeight - client.height());
  if (growX > 0 || growY > 0) resize(width() + growX, height() + growY);
  if (!SeatViews.empty()) LayoutTable();
}

// Every quotient is an integer division truncated on its own before it is added;
// rounding the sum instead would move some places by a pixel.
void TForm_m::LayoutTable() {
  const int W = Client->width();
  const int H = Client->height();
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
  LB_Man_Tarv->move(SeatViews[0].X, SeatViews[0].Y + 150);
  Panel1->move(Panel1->x(), H - Panel1->contentsRect().height());
  LB_Kon->move(h, H / 2);
  NGameB->move(W - W / 4, H - H / 15);
  LB_Man->move(W - W / 3, H - H / 5);
  for (VisGamer& record : SeatViews) record.Label->move(record.X + record.LabelDX, record.Y + record.LabelDY);
  Client->update();
}

void TForm_m::Fr_Paint(QPainter& painter) {
  Bitmaps->Draw(painter, MoneyBitmap, QPoint(LB_Kon->x() - 10, LB_Kon->y() + 20));
  if (!Game) return;
  for (int i = 0; i < Game->SeatCount && i < static_cast<int>(SeatViews.size()); ++i) {
    DrawSeat(painter, SeatViews[static_cast<std::size_t>(i)]);
  }
}

void TForm_m::DrawSeat(QPainter& painter, const VisGamer& record) {
  if (record.Seat && record.Seat->InDeal) {
    DrawHand(painter, record.X + record.HandDX, record.Y + record.HandDY, ShowsFaceUp(record), record.Seat->Hand);
  }
  Bitmaps->Draw(painter, record.Portrait, QPoint(record.X, record.Y));
}

bool TForm_m::ShowsFaceUp(const VisGamer& record) const { return record.Seat == Game->Human || CardsOpen; }

void TForm_m::DrawHand(QPainter& painter, int left, int top, bool faceUp, const TGamerPack& hand) {
  for (int k = 0; k < 3; ++k) {
    const int id = faceUp ? CardBitmapId(hand.Cards[static_cast<std::size_t>(k)]) : CardBackBitmap;
    // A slot without a real card (only a damaged saved game holds one) stays empty.
    if (id < 1 || id > CardBackBitmap) continue;
    Bitmaps->Draw(painter, id, QPoint(left + CardStepX * k, top + CardStepY * k));
  }
}

#pragma once
// Reading the ticket off a screenshot: which numbers are crossed out, and every pixel that shows
// something other than what the ticket's geometry puts there.

#include <QImage>
#include <QString>
#include <set>
#include <string>
#include <vector>

namespace zahlwerk::e2e {

enum class Ink { White, Red, Blue, Other };

Ink InkOf(QRgb pixel);
QString Hex(QRgb pixel);

struct TicketReading {
  std::set<int> Crossed;
  int FaultCount = 0;
  std::vector<QString> Faults;

  void Fault(const QString& text) {
    if (++FaultCount <= 10) Faults.push_back(text);
  }
  bool Sound() const { return FaultCount == 0; }
  std::string Describe() const {
    QString text = QStringLiteral("%1 faults in the ticket").arg(FaultCount);
    for (const QString& fault : Faults) text += "\n  " + fault;
    return text.toStdString();
  }
};

// Reads a ticket image against the geometry for its size. A number counts as crossed out when
// every sampled point on both diagonals of its box is blue; every other pixel must show what the
// layout puts there.
TicketReading ReadTicket(const QImage& ticket);

// The ticket inside a client area's two-pixel frame.
QImage TicketOf(const QImage& client);

}  // namespace zahlwerk::e2e

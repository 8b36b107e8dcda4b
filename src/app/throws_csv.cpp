// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/throws_csv.h"

namespace augensumme {

std::string ThrowsCsvHeader() {
  // A byte-order mark first, so that spreadsheets read the file as UTF-8.
  return "\xEF\xBB\xBF"
         "Sitzung;Wurf;Würfel 1;Würfel 2;Summe\r\n";
}

std::string ThrowsCsvLine(long long session, long long throw_number, int die1, int die2, int sum) {
  return std::to_string(session) + ';' + std::to_string(throw_number) + ';' + std::to_string(die1) +
         ';' + std::to_string(die2) + ';' + std::to_string(sum) + "\r\n";
}

}  // namespace augensumme

#pragma once

// The date check before "Show Omenday" stores the panel: false for a day the month never has
// (30 or 31 February, 31 April, June, September or November). 29 February passes in any year.
// `day` is 1 to 31, `month` 1 to 12.
bool ValidateDate(int day, int month);

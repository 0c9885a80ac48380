/*
 * Checks only each month's upper end: February takes up to 29, thirty-day months refuse 31.
 */
#include "settings/ValidateDate.h"

bool ValidateDate(int day, int month)
{
    if (month == 2)
        return day <= 29;
    const bool thirtyDays = month == 4 || month == 6 || month == 9 || month == 11;
    return !(thirtyDays && day == 31);
}

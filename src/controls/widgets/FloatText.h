#pragma once
// Number texts of the plot's axis labels: a value, a format, a count of
// significant digits and a count of digits (exponent digits in the general
// and exponent formats, decimals in the fixed ones).
//   General: fixed notation with trailing zeros dropped ("18", "-12", "0.5")
//            while the integer digits fit the precision and |v| >= 0.00001,
//            else scientific ("3.1416E-0100"; no sign on a positive exponent).
//   Exponent: "d.dddE+dddd", always with the exponent's sign.
//   Fixed, Number, Currency: that many decimals; Number groups thousands
//            with ','; Currency is Fixed (the plot has no currency).

#include <string>

enum class FloatFormat { General, Exponent, Fixed, Number, Currency };

std::string FloatToText(double value, FloatFormat format, int precision, int digits);

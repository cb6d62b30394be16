// SPDX-License-Identifier: GPL-3.0-or-later
// The same seed gives the same operations, and a code printed on a copy makes the same copy
// again: outputs of the built program, taken once and kept here, must come out unchanged. A
// change that alters them must raise the code version instead.

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "pdf.h"
#include "programma.h"

using numerello::prova::avvia;

namespace {

/// The operations of a sheet's text, row by row and left to right.
QStringList operazioniDelFoglio(const QString& pdf) {
    // Runs pdftotext with -layout, writing the text to standard output ("-"), so the sheet's
    // columns stay on one line each and are separated by runs of spaces, which the split below
    // relies on.
    const QString testo = numerello::prova::esegui(
        QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Two or more whitespace characters mark a gap between columns, while the single spaces inside
    // an operation such as "52 + 6 =" keep it in one piece. Being static, it is built once for
    // every call.
    static const QRegularExpression colonne(QStringLiteral("\\s{2,}"));
    QStringList operazioni;
    // Each row is trimmed and cut at column gaps; pieces are taken in text order, row by row and
    // left to right, so the expected lists must be written in that same order.
    for (const QString& riga : testo.split(QLatin1Char('\n'))) {
        for (const QString& pezzo : riga.trimmed().split(colonne)) {
            // Only pieces ending in " =" are operations; headings, names, the printed code and
            // blank rows are dropped. An operation with something written after its "=" would be
            // dropped too.
            if (pezzo.endsWith(QStringLiteral(" ="))) {
                operazioni.append(pezzo);
            }
        }
    }
    // An unreadable or missing PDF gives empty text and so an empty list, which fails any
    // comparison with a non-empty expected list.
    return operazioni;
}

}  // namespace

// Each test slot with a _data partner runs once per row of fixed outputs; codiceDellaPrimaVersione
// has no rows and runs once.
class TstSemi : public QObject {
    Q_OBJECT
  private slots:
    void operazioni_data();
    void operazioni();
    void ristampa_data();
    void ristampa();
    void codiceDellaPrimaVersione();
    void schedaMirata_data();
    void schedaMirata();
};

// Each row passes its arguments to the "operazioni" command and expects exactly the printed lines.
// Numbers use "." between thousands and "," before decimals, as printed. Seeds span 0 up to
// 18446744073709551615, which is 2^64 − 1, so the edges of seed parsing are covered too.
void TstSemi::operazioni_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QStringList>("attese");
    // --quante sets how many lines come out: ten here, matching the ten expected operations.
    QTest::newRow("100 Addizioni a 2 addendi seme 1")
        << QStringList{"--intervallo", "100", "--tipo",   "Addizioni a 2 addendi",
                       "--seme",       "1",   "--quante", "10"}
        << QStringList{"52 + 6 =", "41 + 47 =", "60 + 30 =", "46 + 54 =", "17 + 10 =",
                       "7 + 41 =", "9 + 24 =",  "50 + 6 =",  "13 + 39 =", "5 + 49 ="};
    // A mixed page of 100 gives three additions (one with three addends), three subtractions, two
    // multiplications and two divisions. A division need not come out exact, as "46 : 7 =" shows.
    QTest::newRow("100 Miste seme 20261213")
        << QStringList{"--intervallo", "100",      "--tipo",   "Miste",
                       "--seme",       "20261213", "--quante", "10"}
        << QStringList{"60 + 18 =", "8 + 59 =", "57 + 24 + 10 =", "94 - 9 =", "72 - 57 =",
                       "95 - 21 =", "4 x 8 =",  "2 x 7 =",        "32 : 4 =", "46 : 7 ="};
    // Twelve asked, twelve expected: the count is not fixed at ten.
    QTest::newRow("500 Divisioni 3 cifre al dividendo seme 42")
        << QStringList{"--intervallo", "500", "--tipo",   "Divisioni 3 cifre al dividendo",
                       "--seme",       "42",  "--quante", "12"}
        << QStringList{
               "422 : 3 =", "247 : 3 =", "283 : 5 =", "211 : 5 =", "265 : 2 =", "301 : 6 =",
               "385 : 3 =", "261 : 4 =", "347 : 2 =", "354 : 6 =", "356 : 6 =", "399 : 2 ="};
    QTest::newRow("999 Moltiplicazioni 2 cifre al moltiplicatore seme 7")
        << QStringList{"--intervallo", "999",
                       "--tipo",       "Moltiplicazioni 2 cifre al moltiplicatore",
                       "--seme",       "7",
                       "--quante",     "10"}
        << QStringList{"65 x 14 =", "8 x 78 =",  "47 x 14 =", "13 x 21 =", "14 x 67 =",
                       "14 x 58 =", "25 x 24 =", "39 x 16 =", "17 x 38 =", "65 x 11 ="};
    // In the 9.999 interval the thousands dot appears only on numbers from 1.000 up, so "947"
    // stays bare.
    QTest::newRow("9.999 Sottrazioni seme 123456789")
        << QStringList{"--intervallo", "9.999",     "--tipo",   "Sottrazioni",
                       "--seme",       "123456789", "--quante", "10"}
        << QStringList{"5.308 - 947 =",   "2.724 - 1.924 =", "5.679 - 863 =",   "7.303 - 1.443 =",
                       "8.514 - 5.922 =", "7.940 - 415 =",   "5.918 - 4.117 =", "6.270 - 5.014 =",
                       "8.823 - 2.004 =", "6.241 - 3.528 ="};
    // Twenty mixed operations: the expected list repeats the same ten-slot pattern twice (two
    // additions, the second with three addends, two subtractions, three multiplications, three
    // divisions), a split that differs from the 100 row above.
    QTest::newRow("99.999 Miste seme 5")
        << QStringList{"--intervallo", "99.999", "--tipo", "Miste", "--seme", "5", "--quante", "20"}
        << QStringList{"38.737 + 5.032 =",  "27.668 + 15.815 + 33.208 =",
                       "50.970 - 39.793 =", "98.870 - 37.043 =",
                       "18.009 x 4 =",      "61 x 34 =",
                       "268 x 337 =",       "22.044 : 9 =",
                       "28.283 : 41 =",     "62.973 : 15 =",
                       "43.407 + 1.139 =",  "845 + 23.830 + 60.085 =",
                       "94.029 - 20.627 =", "20.171 - 5.610 =",
                       "40.728 x 2 =",      "1.196 x 69 =",
                       "305 x 214 =",       "99.122 : 4 =",
                       "80.662 : 81 =",     "89.728 : 17 ="};
    // The seed 3000000000 is above 2^31 − 1, so it must be read as a wider integer to give these
    // operations.
    QTest::newRow("999.999 Divisioni 2 cifre al divisore seme 3000000000")
        << QStringList{"--intervallo", "999.999",    "--tipo",   "Divisioni 2 cifre al divisore",
                       "--seme",       "3000000000", "--quante", "10"}
        << QStringList{"114.316 : 21 =", "589.912 : 84 =", "172.640 : 83 =", "817.423 : 31 =",
                       "323.283 : 26 =", "769.215 : 44 =", "150.885 : 48 =", "191.314 : 83 =",
                       "976.594 : 87 =", "678.893 : 68 ="};
    // Decimal intervals print decimals with a comma, and the factors 10, 100 and 1.000 keep their
    // thousands dot.
    QTest::newRow("decimali-999 Moltiplicazioni per 10 - 100 - 1.000 seme 99")
        << QStringList{"--intervallo", "decimali-999",
                       "--tipo",       "Moltiplicazioni per 10 - 100 - 1.000",
                       "--seme",       "99",
                       "--quante",     "10"}
        << QStringList{
               "35,33 x 10 =",   "0,912 x 1.000 =", "58,81 x 10 =",  "5,6 x 100 =",  "6,2 x 100 =",
               "0,83 x 1.000 =", "46,879 x 10 =",   "2,033 x 100 =", "9,08 x 100 =", "5,7 x 100 ="};
    // The seed is the largest unsigned 64-bit value; reading it as anything narrower would change
    // every operation.
    QTest::newRow("decimali-9.999 Addizioni seme 18446744073709551615")
        << QStringList{"--intervallo", "decimali-9.999",       "--tipo",   "Addizioni",
                       "--seme",       "18446744073709551615", "--quante", "10"}
        << QStringList{
               "220,406 + 706,42 + 95,741 =", "365,36 + 472,405 =", "22,18 + 4.858,845 + 218,76 =",
               "3.995,4 + 41,23 =",           "758,46 + 465,209 =", "1.562,4 + 66,5 =",
               "16,458 + 585,4 + 21,8 =",     "0,33 + 3.560,1 =",   "2.257,7 + 83,3 + 0,628 =",
               "7.090,355 + 0,836 + 38,62 ="};
    // Seed 0 is a valid seed with its own fixed operations, not a request for a random one.
    QTest::newRow("decimali-9.999 Divisioni per 10 - 100 - 1.000 seme 0")
        << QStringList{"--intervallo", "decimali-9.999",
                       "--tipo",       "Divisioni per 10 - 100 - 1.000",
                       "--seme",       "0",
                       "--quante",     "10"}
        << QStringList{"3,42 : 1.000 =",  "0,11 : 10 =",   "742,2 : 100 =",   "95,6 : 1.000 =",
                       "875,761 : 100 =", "71,33 : 100 =", "3.612,49 : 10 =", "84,6 : 1.000 =",
                       "0,7 : 10 =",      "0,329 : 100 ="};
}

// The reprint command gets only a code and an output path, so everything on the copy, including
// how many operations it holds, comes from the code.
void TstSemi::ristampa_data() {
    // Copies of codes printed by the second version, which draws again an operation already on
    // the copy.
    QTest::addColumn<QString>("codice");
    QTest::addColumn<QStringList>("attese");
    // Nine operations are expected here, so a copy's count is whatever the code describes, not a
    // fixed ten.
    QTest::newRow("100, Miste, one column, copy 1")
        << "00HR-A8GM-BFC7"
        << QStringList{"77 + 14 =", "68 + 14 =", "53 + 4 + 26 =", "60 - 16 =", "58 - 27 =",
                       "86 - 21 =", "34 x 2 =",  "48 : 6 =",      "69 : 8 ="};
    // The first twenty operations are three-addend additions and the last twenty are divisions, in
    // the order pdftotext reads the two-column page.
    QTest::newRow("500, two kinds, two columns, copy 1")
        << "06EM-5H5H-JZ00"
        << QStringList{
               "146 + 14 + 268 =", "240 + 164 + 15 =", "36 + 208 + 62 =",  "45 + 74 + 317 =",
               "30 + 75 + 316 =",  "118 + 26 + 316 =", "263 + 130 + 89 =", "96 + 124 + 164 =",
               "188 + 74 + 81 =",  "17 + 223 + 253 =", "37 + 60 + 353 =",  "110 + 119 + 250 =",
               "182 + 257 + 38 =", "36 + 211 + 86 =",  "289 + 58 + 82 =",  "35 + 124 + 178 =",
               "89 + 53 + 214 =",  "71 + 89 + 172 =",  "44 + 269 + 173 =", "164 + 116 + 57 =",
               "25 : 4 =",         "41 : 4 =",         "19 : 5 =",         "77 : 5 =",
               "39 : 6 =",         "86 : 8 =",         "12 : 4 =",         "93 : 5 =",
               "82 : 9 =",         "83 : 3 =",         "13 : 7 =",         "90 : 8 =",
               "33 : 3 =",         "49 : 3 =",         "95 : 9 =",         "28 : 3 =",
               "57 : 7 =",         "37 : 7 =",         "40 : 4 =",         "41 : 2 ="};
    QTest::newRow("9.999, two kinds, one column, copy 1")
        << "09A4-ZDSR-NCRS"
        << QStringList{
               "17 x 91 =",    "95 x 35 =",    "147 x 61 =",   "245 x 26 =",   "176 x 36 =",
               "258 x 31 =",   "185 x 22 =",   "26 x 64 =",    "99 x 96 =",    "358 x 27 =",
               "4.520 : 37 =", "6.694 : 71 =", "8.524 : 48 =", "3.055 : 84 =", "2.410 : 58 =",
               "7.133 : 79 =", "3.332 : 63 =", "2.877 : 73 =", "7.139 : 33 =", "6.413 : 56 ="};
    // This code and the next share their first group and differ after it; every operation changes
    // between copy 1 and copy 2 while the blocks keep the same kinds and order: twenty additions,
    // twenty subtractions, twenty multiplications, then two mixed runs of ten.
    QTest::newRow("999.999, four kinds, two columns, copy 1")
        << "YN2F-P7YX-6E4B" << QStringList{"703.376 + 248.098 =", "60.066 + 713.862 =",
                                           "31.380 + 534.508 =",  "779.581 + 160.036 =",
                                           "360.389 + 104.022 =", "541.448 + 70.633 =",
                                           "159.834 + 656.505 =", "21.045 + 392.040 =",
                                           "27.658 + 237.558 =",  "386.881 + 567.642 =",
                                           "348.364 + 57.024 =",  "118.090 + 353.366 =",
                                           "278.730 + 475.719 =", "290.572 + 650.469 =",
                                           "112.464 + 147.178 =", "63.510 + 761.452 =",
                                           "363.359 + 115.318 =", "663.938 + 187.415 =",
                                           "242.348 + 731.111 =", "320.278 + 132.325 =",
                                           "942.044 - 635.882 =", "921.071 - 442.342 =",
                                           "508.419 - 347.647 =", "180.410 - 30.638 =",
                                           "387.977 - 46.901 =",  "755.089 - 517.598 =",
                                           "846.763 - 350.942 =", "656.197 - 28.409 =",
                                           "510.134 - 260.617 =", "218.412 - 197.121 =",
                                           "521.249 - 418.339 =", "653.260 - 577.676 =",
                                           "279.690 - 77.246 =",  "725.252 - 180.011 =",
                                           "754.578 - 349.181 =", "332.916 - 207.938 =",
                                           "210.544 - 74.256 =",  "961.965 - 562.377 =",
                                           "782.426 - 684.066 =", "307.443 - 225.983 =",
                                           "132 x 299 =",         "1.392 x 239 =",
                                           "2.521 x 118 =",       "2.374 x 374 =",
                                           "2.102 x 363 =",       "2.316 x 322 =",
                                           "3.072 x 151 =",       "765 x 569 =",
                                           "143 x 933 =",         "4.987 x 199 =",
                                           "1.693 x 478 =",       "5.444 x 116 =",
                                           "977 x 178 =",         "2.261 x 173 =",
                                           "1.785 x 111 =",       "1.377 x 383 =",
                                           "852 x 114 =",         "2.691 x 244 =",
                                           "1.133 x 174 =",       "1.152 x 326 =",
                                           "291.111 + 493.220 =", "772.263 + 127.177 + 22.577 =",
                                           "632.329 - 275.663 =", "608.894 - 391.366 =",
                                           "103.787 x 5 =",       "3.188 x 19 =",
                                           "1.344 x 319 =",       "600.223 : 2 =",
                                           "267.122 : 33 =",      "869.985 : 49 =",
                                           "231.666 + 59.998 =",  "271.100 + 182.007 + 147.192 =",
                                           "694.311 - 412.460 =", "379.912 - 323.025 =",
                                           "16.919 x 7 =",        "13.759 x 32 =",
                                           "1.221 x 347 =",       "986.975 : 9 =",
                                           "125.114 : 17 =",      "344.518 : 15 ="};
    QTest::newRow("999.999, four kinds, two columns, copy 2")
        << "YN2F-MMXN-8TB9" << QStringList{"211.071 + 384.713 =", "161.467 + 265.682 =",
                                           "358.240 + 96.999 =",  "348.104 + 293.191 =",
                                           "231.426 + 519.549 =", "571.681 + 191.233 =",
                                           "666.953 + 95.142 =",  "57.434 + 473.646 =",
                                           "240.210 + 209.788 =", "484.256 + 350.959 =",
                                           "548.298 + 135.188 =", "17.819 + 722.874 =",
                                           "534.429 + 23.355 =",  "266.566 + 30.550 =",
                                           "390.137 + 604.050 =", "331.448 + 104.419 =",
                                           "119.516 + 148.390 =", "11.484 + 430.185 =",
                                           "297.936 + 95.163 =",  "333.028 + 498.505 =",
                                           "999.172 - 363.838 =", "582.941 - 301.969 =",
                                           "890.543 - 72.412 =",  "288.778 - 15.346 =",
                                           "955.016 - 883.883 =", "946.410 - 513.479 =",
                                           "518.434 - 493.711 =", "591.719 - 416.801 =",
                                           "927.224 - 841.584 =", "976.745 - 327.328 =",
                                           "861.265 - 598.573 =", "984.589 - 887.020 =",
                                           "798.757 - 344.211 =", "990.024 - 546.751 =",
                                           "982.506 - 620.957 =", "878.839 - 797.168 =",
                                           "183.918 - 19.993 =",  "731.518 - 140.913 =",
                                           "772.300 - 231.994 =", "552.148 - 12.101 =",
                                           "418 x 842 =",         "2.253 x 148 =",
                                           "755 x 924 =",         "1.615 x 583 =",
                                           "2.987 x 131 =",       "1.804 x 202 =",
                                           "3.186 x 232 =",       "2.099 x 115 =",
                                           "465 x 638 =",         "1.835 x 414 =",
                                           "4.512 x 181 =",       "679 x 375 =",
                                           "831 x 198 =",         "579 x 176 =",
                                           "966 x 335 =",         "876 x 749 =",
                                           "2.805 x 225 =",       "904 x 449 =",
                                           "406 x 273 =",         "4.593 x 114 =",
                                           "354.707 + 472.296 =", "17.192 + 375.180 + 93.390 =",
                                           "791.924 - 204.635 =", "261.764 - 54.240 =",
                                           "312.945 x 2 =",       "4.162 x 83 =",
                                           "3.774 x 196 =",       "751.883 : 3 =",
                                           "222.364 : 14 =",      "887.279 : 46 =",
                                           "477.954 + 87.925 =",  "18.361 + 399.295 + 8.109 =",
                                           "656.484 - 238.910 =", "224.069 - 192.560 =",
                                           "8.721 x 6 =",         "3.455 x 22 =",
                                           "3.308 x 199 =",       "378.240 : 5 =",
                                           "207.844 : 64 =",      "796.466 : 97 ="};
    // Decimal multiplications may have a whole factor, printed without a comma, as in "73,632 x 11
    // =".
    QTest::newRow("decimali-999, two columns, copy 1")
        << "00CR-KBMY-VVCZ"
        << QStringList{
               "4,206 x 210,59 =", "1,694 x 354,98 =",  "82,768 x 8,725 =", "21,73 x 38,8 =",
               "114,4 x 2,9 =",    "466,43 x 1,91 =",   "193,56 x 4,44 =",  "26,12 x 7,4 =",
               "4,7 x 166,7 =",    "26,025 x 36,885 =", "283,79 x 2,62 =",  "12,759 x 13,8 =",
               "68,32 x 8,38 =",   "11,7 x 81,324 =",   "44,6 x 21,28 =",   "3,726 x 243,6 =",
               "1,034 x 476,88 =", "73,632 x 11 =",     "1,23 x 755 =",     "67,8 x 14 ="};
    // A whole dividend prints bare, as in "1 : 100 =", and a copy of two kinds lists the divisions
    // before the additions here.
    QTest::newRow("decimali-9.999, two kinds, one column, copy 1")
        << "01VM-EQAY-MQYW"
        << QStringList{"1 : 100 =",
                       "389,98 : 10 =",
                       "74,98 : 100 =",
                       "3.058,18 : 100 =",
                       "7.953,5 : 10 =",
                       "93,5 : 100 =",
                       "24,6 : 1.000 =",
                       "0,4 : 10 =",
                       "9.105,488 : 100 =",
                       "977,95 : 1.000 =",
                       "98 + 100,1 + 572,64 =",
                       "82,11 + 0,387 + 0,575 =",
                       "0,34 + 73,56 + 584,97 =",
                       "44,16 + 2.787,3 + 422,639 =",
                       "59,15 + 591,47 =",
                       "0,8 + 76,8 + 0,58 =",
                       "19,155 + 828,94 + 678,003 =",
                       "0,97 + 401,2 + 598 =",
                       "58,6 + 86,47 =",
                       "30,351 + 3.521,869 ="};
}

// Runs the "operazioni" command with the row's arguments and compares its standard output line by
// line, empty lines skipped.
void TstSemi::operazioni() {
    QFETCH(QStringList, argomenti);
    QFETCH(QStringList, attese);
    const auto esito = avvia(QStringList{QStringLiteral("operazioni")} + argomenti);
    // Standard error is checked first, so a failing run shows its message before the status and
    // output comparisons.
    QCOMPARE(esito.errori, QString());
    QCOMPARE(esito.stato, 0);
    QCOMPARE(esito.uscita.split(QLatin1Char('\n'), Qt::SkipEmptyParts), attese);
}

// Reprints the row's code into a PDF and reads its operations back through pdftotext; standard
// error is not compared here.
void TstSemi::ristampa() {
    QFETCH(QString, codice);
    QFETCH(QStringList, attese);
    // The temporary folder, and the PDF in it, are removed when it goes out of scope at the end of
    // each row.
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString pdf = cartella.filePath(QStringLiteral("copia.pdf"));
    const auto esito = avvia({QStringLiteral("ristampa"), codice, QStringLiteral("--pdf"), pdf});
    QCOMPARE(esito.stato, 0);
    QCOMPARE(operazioniDelFoglio(pdf), attese);
}

// The code differs from the first reprint row's in a few characters, yet must be refused rather
// than reprinted with other operations.
void TstSemi::codiceDellaPrimaVersione() {
    // A code printed by the first version names operations that this one no longer draws from
    // its seed: it is refused with its message, and nothing is printed.
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString pdf = cartella.filePath(QStringLiteral("copia.pdf"));
    const auto esito = avvia({QStringLiteral("ristampa"), QStringLiteral("00HR-68GM-BFCC"),
                              QStringLiteral("--pdf"), pdf});
    // Only a non-zero status is required, not a particular value.
    QVERIFY(esito.stato != 0);
    // The refusal must carry its message, whose text says the seed now makes different operations;
    // on failure the whole standard error is printed.
    QVERIFY2(esito.errori.contains(QStringLiteral("inventa operazioni diverse")),
             qPrintable(esito.errori));
    // No PDF at the given path proves that a refused code leaves no file behind, not even an empty
    // or partial one.
    QVERIFY(!QFile::exists(pdf));
}

// Each row makes a targeted sheet with "scheda", checks its operations and printed code, then
// reprints that code and expects the same operations.
void TstSemi::schedaMirata_data() {
    // Targeted sheets of given seeds: their operations and codes, taken once and kept here; the
    // codes make the same operations again.
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("codice");
    QTest::addColumn<QStringList>("attese");
    // Standard error is compared exactly, trailing newline included; an empty QString means
    // nothing may be written there.
    QTest::addColumn<QString>("avviso");  // the line on standard error, if any
    // Twenty operations split into ten additions and ten divisions. The warning says
    // one-digit-divisor divisions give too few chances for a forgotten carry, so that block is
    // made as usual while the additions are still targeted.
    QTest::newRow("999, forgotten carry: additions targeted, divisions as always")
        << QStringList{"--intervallo", "999", "--tipi",   "+2,:1",
                       "--operazioni", "20",  "--mirata", "riporto-dimenticato",
                       "--seme",       "7"}
        << "07G8-C0CQ-RF4C"
        << QStringList{"87 + 889 =", "272 + 146 =", "652 + 30 =",  "502 + 413 =", "835 + 66 =",
                       "518 + 84 =", "805 + 141 =", "602 + 190 =", "119 + 232 =", "437 + 199 =",
                       "339 : 2 =",  "61 : 8 =",    "212 : 5 =",   "614 : 9 =",   "89 : 7 =",
                       "869 : 7 =",  "958 : 6 =",   "691 : 7 =",   "708 : 3 =",   "768 : 8 ="}
        << QStringLiteral(
               "numerello scheda: \u00abDivisioni 1 cifra al divisore\u00bb non "
               "d\u00e0 abbastanza occasioni di riporto dimenticato: quei blocchi "
               "sono come sempre.\n");
    // With no --operazioni this row expects ten operations; several minuends hold a zero digit
    // (9.104, 9.204, 7.017, 6.001, 4.901), where a borrow must cross it.
    QTest::newRow("9.999 with borrowing, borrow across a zero")
        << QStringList{"--intervallo", "9.999", "--tipi",   "-",
                       "--cambio",     "con",   "--mirata", "prestito-sullo-zero",
                       "--seme",       "11"}
        << "009S-92ZA-S3XS"
        << QStringList{"9.511 - 7.463 =", "5.088 - 1.098 =", "6.486 - 3.618 =", "9.104 - 138 =",
                       "9.953 - 6.984 =", "9.204 - 3.279 =", "7.017 - 3.253 =", "6.001 - 4.179 =",
                       "4.901 - 934 =",   "6.949 - 189 ="}
        << QString();
    // With --colonne 2 and no --operazioni the row expects twenty operations, against ten for the
    // row before.
    QTest::newRow("100 mixed in two columns, two digits swapped")
        << QStringList{"--intervallo",    "100",    "--tipi", "m", "--colonne", "2", "--mirata",
                       "cifre-scambiate", "--seme", "3"}
        << "00M1-M8GP-574G"
        << QStringList{"9 + 23 =",       "37 + 38 =", "30 + 50 =", "51 + 27 =", "64 + 14 + 5 =",
                       "51 + 12 + 24 =", "91 - 19 =", "82 - 72 =", "60 - 33 =", "81 - 68 =",
                       "57 - 20 =",      "92 - 66 =", "17 x 3 =",  "12 x 5 =",  "16 x 4 =",
                       "22 x 2 =",       "66 : 6 =",  "20 : 6 =",  "10 : 7 =",  "60 : 4 ="}
        << QString();
}

// Round trip: the sheet made from its arguments and the copy rebuilt from its printed code must
// hold the same operations in the same order.
void TstSemi::schedaMirata() {
    QFETCH(QStringList, argomenti);
    QFETCH(QString, codice);
    QFETCH(QStringList, attese);
    QFETCH(QString, avviso);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString scheda = cartella.filePath(QStringLiteral("scheda.pdf"));
    const auto esito = avvia(QStringList{QStringLiteral("scheda")} + argomenti +
                             QStringList{QStringLiteral("--pdf"), scheda});
    // Status is checked before the warning, so a failed run is reported as a failure rather than
    // as an unexpected message.
    QCOMPARE(esito.stato, 0);
    QCOMPARE(esito.errori, avviso);
    QCOMPARE(operazioniDelFoglio(scheda), attese);
    // The text is read once more, whole, because the code is not an operation and
    // operazioniDelFoglio drops it; on failure the whole page text is printed.
    const QString testo = numerello::prova::esegui(
        QStringLiteral("pdftotext"), {QStringLiteral("-layout"), scheda, QStringLiteral("-")});
    QVERIFY2(testo.contains(codice), qPrintable(testo));

    // The copy gets its own file name in the same folder, so reading it back cannot pick up the
    // original sheet.
    const QString copia = cartella.filePath(QStringLiteral("copia.pdf"));
    const auto ristampa =
        avvia({QStringLiteral("ristampa"), codice, QStringLiteral("--pdf"), copia});
    QCOMPARE(ristampa.stato, 0);
    // The reprint must write nothing to standard error, even for a row whose original sheet
    // printed a warning.
    QCOMPARE(ristampa.errori, QString());
    QCOMPARE(operazioniDelFoglio(copia), attese);
}

// QTEST_GUILESS_MAIN starts a QCoreApplication, since these tests create no widgets, unlike the
// saving tests.
QTEST_GUILESS_MAIN(TstSemi)
#include "tst_semi.moc"

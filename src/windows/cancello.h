// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The question before the teacher's register: a product of two numbers of two digits, new each
// time, whose result is typed in. A child pressing keys or buttons at random does not get past
// it (a guess of four digits is right about once in nine thousand tries, and a wrong answer
// brings a new product); it is a gate against chance, not a lock: the program keeps no password.

#include <QDialog>

#include <random>

class QLabel;
class QLineEdit;

namespace numerello {

class Cancello : public QDialog {
    Q_OBJECT
  public:
    /// The smallest and largest factor of the question.
    static constexpr int kMinimo = 12;
    static constexpr int kMassimo = 98;

    /// A question with factors drawn from `seme`.
    explicit Cancello(std::uint64_t seme, QWidget* parent = nullptr);

    /// The two factors asked for now.
    int primo() const { return primo_; }
    int secondo() const { return secondo_; }
    /// Whether `risposta` is the product asked for: digits, with or without the thousands dot
    /// and spaces.
    bool giusta(const QString& risposta) const;

    void accept() override;

  private:
    /// Draws two new factors (neither a multiple of ten) and asks for their product.
    void nuovaDomanda();

    std::mt19937_64 casuale_;
    int primo_ = 0;
    int secondo_ = 0;
    QLabel* lbldomanda;
    QLineEdit* txtrisposta;
    QLabel* lblerrore;
};

}  // namespace numerello

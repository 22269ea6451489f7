// The pairwise comparison matrix of Castrel: criteria, judgements on Saaty's
// scale, the weights and consistency as goalmex computes them, the answers
// in goalmex's order, and the small text file a matrix is saved in.
#pragma once

#include <string>
#include <vector>

// One judgement of the upper triangle: how many times criterion i is as
// important as criterion j.
struct Judgement {
  std::string text = "1";  // as it is shown: "3", "1/3", "2.5"
  double answer = 1.0;     // goalmex's answer for it: the value, or -x for 1/x
};

// Why an entry was refused.
enum class EntryError { kNone, kEmpty, kNotANumber, kNotPositive, kOffScale };

// Reads an entry: a number from 1/9 to 9, or a reciprocal written 1/x.
// On kNone `judgement` holds it; otherwise it is left as it was.
EntryError parse_judgement(const std::string& entry, Judgement& judgement);

// The note shown for a refused entry.
std::string entry_note(EntryError error, const std::string& entry);

// a[i][j] of a judgement.
double judgement_value(const Judgement& judgement);

// How a[j][i], the reciprocal of a judgement, is shown: "1/3" for 3, "3" for 1/3.
std::string reciprocal_text(const Judgement& judgement);

// The value of Saaty's scale written as a judgement: 1/9 ... 1/2, 1 ... 9.
std::vector<Judgement> scale_judgements();

// Saaty's random index RI(n) for n = 1..15 (0 for n < 3: C.R. is not defined).
double random_index(int n);

class ComparisonMatrix {
 public:
  static constexpr int kFewestCriteria = 2;
  static constexpr int kMostCriteria = 15;

  explicit ComparisonMatrix(int criteria = 3);

  int size() const { return size_; }
  // Sets the number of criteria, within 2..15; the criteria kept keep their
  // names and judgements, new ones start with a default name and 1.
  void resize(int criteria);

  // Criteria count from 1. The default name is goalmex's "z 1", "z 2", ...
  const std::string& name(int i) const { return names_[i]; }
  void set_name(int i, const std::string& name);
  static std::string default_name(int i);

  // The judgement of criteria i < j.
  const Judgement& judgement(int i, int j) const { return upper_[index(i, j)]; }
  void set_judgement(int i, int j, const Judgement& judgement) { upper_[index(i, j)] = judgement; }
  // Reads and sets the entry of criteria i < j; on a refusal nothing changes.
  EntryError set_entry(int i, int j, const std::string& entry);

  // a[i][j] for any i, j and how cell (i, j) is shown: 1 on the diagonal,
  // the entry above it, its reciprocal below.
  double value(int i, int j) const;
  std::string shown(int i, int j) const;

  // goalmex's answers, one a line, in the order of its prompts
  // (1,2), (1,3), ..., (1,n), (2,3), ..., (n-1,n): the value, or -x for 1/x.
  std::string goalmex_answers() const;

  // The saved file: a heading line, "criteria n", the n names, then the
  // entries in goalmex's order, one a line, CR LF line ends.
  std::string save_text() const;
  // Reads a saved file (any line ends). False, with `error` naming the line,
  // when it is not one; `matrix` is then left as it was.
  static bool load_text(const std::string& text, ComparisonMatrix& matrix, std::string& error);

 private:
  int index(int i, int j) const { return (i - 1) * kMostCriteria + (j - 1); }
  int size_ = 0;
  std::vector<std::string> names_;  // 1..15
  std::vector<Judgement> upper_;    // 15 x 15, the cells i < j used
};

// What the matrix says: goalmex's weights, lambda max and C.I., the
// consistency ratio, and for a matrix that is not consistent enough the
// judgement that most breaks consistency with the scale value that would
// mend it most.
struct Consistency {
  std::vector<double> weight;  // 1..n, summing to 1
  double lambda_max = 0.0;
  double ci = 0.0;  // (lambda max - n) / (n - 1) as goalmex prints it; 0 for n < 3
  double ri = 0.0;
  double cr = 0.0;         // C.I. / RI, when has_cr
  bool has_cr = false;     // n >= 3
  bool acceptable = true;  // C.R. at most 0.10 (always for n < 3)
  bool settled = true;     // the power iteration settled
  int worst_i = 0;         // the judgement most at odds (0 when acceptable)
  int worst_j = 0;
  Judgement suggestion;   // the scale value that lowers lambda max most there
  double cr_after = 0.0;  // C.R. with the suggestion in place
};

constexpr double kAcceptableRatio = 0.10;

Consistency evaluate(const ComparisonMatrix& matrix);

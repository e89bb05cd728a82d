/*
 * Keeps a statement's rows in memory with a cursor over them, and wraps an engine session in a
 * connection that counts transaction levels and can drop and later reopen its session. Statements
 * and transaction calls reach the engine through Session(), which first reopens a released
 * session. A connection and the record sets it returns share one flag; clearing it closes those
 * sets without the connection keeping a list of them. Cursor calls check that flag before they
 * touch the rows.
 */
#include "platform/database.h"

#include <utility>

#include "platform/database_text.h"

namespace platform {
namespace {

// Gives these three numbers their ADO wording; other numbers go to Raise.
[[noreturn]] void RaiseAdo(int32_t number) {
  switch (number) {
    case kObjectOpen:
      throw Error(number, "Operation is not allowed when the object is open.");
    case kInTransaction:
      throw Error(number, "Connection object cannot be explicitly closed while in a transaction.");
    case kItemNotFound:
      throw Error(number,
                  "Item cannot be found in the collection corresponding to the requested name or "
                  "ordinal.");
    default:
      Raise(number);
  }
}

}  // namespace

Recordset::Recordset(std::vector<std::string> field_names, std::vector<std::vector<Variant>> rows)
    : Recordset(std::make_shared<const std::vector<std::string>>(std::move(field_names)),
                std::move(rows)) {}

// A null names pointer is replaced by an empty list, so that names_->size() can be read. names_ is
// declared before field_count_ in the class and is therefore ready when the count is taken.
Recordset::Recordset(std::shared_ptr<const std::vector<std::string>> field_names,
                     std::vector<std::vector<Variant>> rows)
    : open_(true),
      names_(field_names ? std::move(field_names)
                         : std::make_shared<const std::vector<std::string>>()),
      field_count_(static_cast<int>(names_->size())),
      rows_(std::move(rows)) {}

// The source loses its names, so names_ can be null afterwards; its field count of 0 makes the
// index checks refuse before names_ is touched.
Recordset::Recordset(Recordset&& other) noexcept
    : open_(other.open_),
      owner_open_(std::move(other.owner_open_)),
      names_(std::move(other.names_)),
      field_count_(std::exchange(other.field_count_, 0)),
      rows_(std::move(other.rows_)),
      position_(other.position_),
      records_affected_(other.records_affected_) {
  other.rows_.clear();
}

Recordset& Recordset::operator=(Recordset&& other) noexcept {
  if (this == &other) return *this;
  open_ = other.open_;
  owner_open_ = std::move(other.owner_open_);
  names_ = std::move(other.names_);
  field_count_ = std::exchange(other.field_count_, 0);
  rows_ = std::move(other.rows_);
  // Move assignment does not promise an empty source, so the rows are cleared by hand.
  other.rows_.clear();
  position_ = other.position_;
  records_affected_ = other.records_affected_;
  return *this;
}

int Recordset::State() const { return open_ && (!owner_open_ || *owner_open_) ? 1 : 0; }

void Recordset::CheckOpen() const {
  if (State() == 0) Raise(kClosedObject);
}

void Recordset::Close() {
  CheckOpen();
  open_ = false;
  rows_.clear();
}

int64_t Recordset::RecordCount() const {
  CheckOpen();
  return static_cast<int64_t>(rows_.size());
}

// On an empty set position 0 is already not below size 0, so Eof and Bof both hold.
bool Recordset::Eof() const {
  CheckOpen();
  return position_ >= static_cast<int64_t>(rows_.size());
}

// The cursor is never moved below 0, so only a set without rows is at BOF.
bool Recordset::Bof() const {
  CheckOpen();
  return rows_.empty();
}

// Bof is asked first, so an empty set gives -2 and not -3. Over three rows the cursor gives 1, 2,
// 3 and then -3.
int64_t Recordset::AbsolutePosition() const {
  if (Bof()) return kPositionBof;
  if (Eof()) return kPositionEof;
  return position_ + 1;
}

void Recordset::MoveFirst() {
  CheckOpen();
  if (rows_.empty()) Raise(kNoCurrentRecord);
  position_ = 0;
}

void Recordset::MoveNext() {
  if (Eof()) Raise(kNoCurrentRecord);
  ++position_;
}

void Recordset::MoveLast() {
  CheckOpen();
  if (rows_.empty()) Raise(kNoCurrentRecord);
  position_ = static_cast<int64_t>(rows_.size()) - 1;
}

int Recordset::FieldCount() const {
  CheckOpen();
  return field_count_;
}

const std::string& Recordset::FieldName(int index) const {
  CheckOpen();
  if (index < 0 || index >= field_count_) {
    RaiseAdo(kItemNotFound);
  }
  return (*names_)[index];
}

// The checks have a fixed order: a closed set raises 3704, then a bad index 3265, then a missing
// current row 3021.
const Variant& Recordset::Current(int index) const {
  FieldName(index);  // checks the index
  if (Eof() || Bof()) Raise(kNoCurrentRecord);
  return rows_[position_][index];
}

// An unknown name arrives as -1, which the index check in Current turns into kItemNotFound.
const Variant& Recordset::Field(const std::string& name) const { return Field(FieldIndex(name)); }

// When two columns share a name, the first one is found.
int Recordset::FieldIndex(std::string_view name) const {
  CheckOpen();
  if (!names_) return -1;
  const std::vector<std::string>& names = *names_;
  for (size_t i = 0; i < names.size(); ++i) {
    // Names that differ in length differ (EqualsIgnoringCase): most columns
    // are passed over without a call.
    if (names[i].size() == name.size() && EqualsIgnoringCase(names[i], name)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

FieldReader::FieldReader(const Recordset& rs, std::initializer_list<std::string_view> names)
    : rs_(rs) {
  indexes_.reserve(names.size());
  for (std::string_view name : names) indexes_.push_back(rs.FieldIndex(name));
}

const Variant& FieldReader::operator[](size_t k) const {
  // Static, because the caller gets a reference that must outlive this call.
  static const Variant kNull = Variant::Null();
  const int index = indexes_.at(k);
  if (index >= 0) return rs_.Field(index);
  // The set's state still decides: closed or off its rows raises as for a
  // field it has.
  if (rs_.Eof() || rs_.Bof()) Raise(kNoCurrentRecord);
  return kNull;
}

Connection::~Connection() {
  if (!session_) return;
  try {
    while (transaction_level_ > 0) {
      session_->RollbackTransaction();
      --transaction_level_;
    }
  } catch (const std::exception&) {
    // Nothing to tell: the engine rolls back what it did not commit.
  }
  *open_flag_ = false;
}

void Connection::SetConnectionString(const std::string& value) {
  if (State() != 0) RaiseAdo(kObjectOpen);
  connection_string_ = value;
}

void Connection::Open() {
  if (State() != 0) RaiseAdo(kObjectOpen);
  // Opened before anything else changes: if the driver throws, State stays 0. The flag made next
  // is a new one, so sets tied to an earlier opening stay closed.
  session_ = driver_.Open(connection_string_);
  open_flag_ = std::make_shared<bool>(true);
  transaction_level_ = 0;
}

void Connection::Close() {
  // A released connection has no session and, as Release refuses inside a transaction, no open
  // level; only the marks are left to clear.
  if (released_) {
    released_ = false;
    *open_flag_ = false;
    return;
  }
  if (!session_) Raise(kClosedObject);
  if (transaction_level_ > 0) RaiseAdo(kInTransaction);
  session_.reset();
  *open_flag_ = false;
}

void Connection::Release() {
  if (!session_) return;
  if (transaction_level_ > 0) RaiseAdo(kInTransaction);
  // The shared flag stays true here, which keeps the earlier record sets readable.
  session_.reset();
  released_ = true;
}

DatabaseSession& Connection::Session() {
  if (!session_ && released_) {
    // Cleared before the attempt, so a failing Open leaves neither session nor release mark and
    // State gives 0.
    released_ = false;
    try {
      session_ = driver_.Open(connection_string_);
    } catch (...) {
      *open_flag_ = false;
      throw;
    }
    transaction_level_ = 0;
  }
  if (!session_) Raise(kClosedObject);
  return *session_;
}

Recordset Connection::Execute(const std::string& sql, const std::vector<Variant>& parameters) {
  Recordset rs = Session().Execute(sql, parameters);
  rs.TieTo(open_flag_);
  return rs;
}

int Connection::BeginTrans() {
  Session().BeginTransaction();
  return ++transaction_level_;
}

int Connection::BeginTransUnsynced() {
  Session().BeginUnsyncedTransaction();
  return ++transaction_level_;
}

void Connection::SyncCommitted() { Session().SyncCommitted(); }

void Connection::CommitTrans() {
  Session().CommitTransaction();
  // Skipped when the commit throws: the level still counts as open and Close goes on refusing.
  --transaction_level_;
}

void Connection::RollbackTrans() {
  Session().RollbackTransaction();
  --transaction_level_;
}

}  // namespace platform

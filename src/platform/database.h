#ifndef ZOV_PLATFORM_DATABASE_H_
#define ZOV_PLATFORM_DATABASE_H_

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/database_errors.h"
#include "platform/error.h"
#include "platform/variant.h"

namespace platform {

// The database layer in place of ADO: a connection opened on a connection
// string, SQL text run on it with "?" markers bound to values, and
// materialised record sets. Every failure is raised as Error with the
// numbers of error.h and database_errors.h; no call returns a status.

// The rows a statement returned, all read at once as ADO's client-side
// cursor reads them, so the count is known. Fields are found by name with
// letter case ignored; Null stays distinct from the empty text.
//
// Closed (State 0) when made empty, after Close, when the connection that
// made it closes, or when its statement returned no rows (then only
// RecordsAffected answers). Any other call on a closed record set raises
// kClosedObject (3704).
class Recordset {
 public:
  // ADO's AbsolutePosition before the first and after the last row.
  static constexpr int64_t kPositionBof = -2;
  static constexpr int64_t kPositionEof = -3;

  Recordset() = default;
  // An open record set on its first row (at EOF and BOF when there is none).
  Recordset(std::vector<std::string> field_names, std::vector<std::vector<Variant>> rows);
  // The same, the names shared with whoever made them (a statement that
  // returns the same columns run after run).
  Recordset(std::shared_ptr<const std::vector<std::string>> field_names,
            std::vector<std::vector<Variant>> rows);
  // The set moved from is left with no fields and no rows.
  Recordset(Recordset&& other) noexcept;
  Recordset& operator=(Recordset&& other) noexcept;
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  // 0 closed, 1 open (adStateClosed, adStateOpen).
  int State() const;
  // Raises kClosedObject when already closed.
  void Close();
  // Rows inserted, changed or deleted by the statement; -1 for a query.
  int64_t RecordsAffected() const { return records_affected_; }
  void set_records_affected(int64_t n) { records_affected_ = n; }
  // From now on closing owner (set false) closes this record set too.
  void TieTo(std::shared_ptr<const bool> owner_open) { owner_open_ = std::move(owner_open); }

  int64_t RecordCount() const;
  bool Eof() const;
  bool Bof() const;
  // 1 for the first row; kPositionBof or kPositionEof off the rows.
  int64_t AbsolutePosition() const;

  // MoveFirst and MoveLast raise kNoCurrentRecord (3021) on an empty record
  // set; MoveNext raises it at EOF and otherwise may land on EOF.
  void MoveFirst();
  void MoveNext();
  void MoveLast();

  int FieldCount() const;
  // Raises kItemNotFound (3265) for an index out of range.
  const std::string& FieldName(int index) const;
  // The current row's value. An unknown name or index raises kItemNotFound;
  // at EOF or BOF, kNoCurrentRecord.
  const Variant& Field(const std::string& name) const;
  const Variant& Field(int index) const {
    // A road reading many rows asks for field after field: the usual case,
    // an open set on a row and a known index, is answered here; Current
    // raises for every other one.
    if (open_ && (!owner_open_ || *owner_open_) && index >= 0 && index < field_count_ &&
        position_ < static_cast<int64_t>(rows_.size())) {
      return rows_[static_cast<size_t>(position_)][static_cast<size_t>(index)];
    }
    return Current(index);
  }
  const Variant& operator[](const std::string& name) const { return Field(name); }
  // The index of the field of that name, letter case ignored; -1 when the
  // record set has none. Raises kClosedObject when closed. A road that
  // reads many rows looks its fields up once and reads them by index.
  int FieldIndex(std::string_view name) const;

 private:
  void CheckOpen() const;
  const Variant& Current(int index) const;

  bool open_ = false;
  std::shared_ptr<const bool> owner_open_;
  // Null only with no fields.
  std::shared_ptr<const std::vector<std::string>> names_;
  int field_count_ = 0;
  std::vector<std::vector<Variant>> rows_;
  int64_t position_ = 0;  // index into rows_; rows_.size() at EOF
  int64_t records_affected_ = -1;
};

// A query's fields looked up by name once, then read by position on each
// row of the record set, which must outlive it. A name the record set lacks
// reads as Null on every row.
class FieldReader {
 public:
  FieldReader(const Recordset& rs, std::initializer_list<std::string_view> names);
  // The current row's value of the k-th name given (Null for a name the set
  // lacks). Raises as Field(int) does: kClosedObject when the set is
  // closed, kNoCurrentRecord at EOF or BOF.
  const Variant& operator[](size_t k) const;
  // Whether the set has the k-th name's field.
  bool Has(size_t k) const { return indexes_.at(k) >= 0; }

 private:
  const Recordset& rs_;
  std::vector<int> indexes_;
};

// An open database of one engine. Sessions are made by a DatabaseDriver and
// used by one Connection at a time; they block while the engine works.
class DatabaseSession {
 public:
  virtual ~DatabaseSession() = default;

  // Runs SQL text of the session's dialect, one statement or several
  // separated by ";", with parameters[k] bound to the k-th "?" marker (their
  // counts must agree, or kParameterMissing). Returns the rows of the first
  // statement that returns rows, else a closed record set whose
  // RecordsAffected is the total. A failing statement raises; the ones
  // before it stay done.
  virtual Recordset Execute(const std::string& sql, const std::vector<Variant>& parameters) = 0;

  // Transactions nest: each Begin opens a level, each Commit or Rollback
  // ends the innermost; Commit or Rollback without one raises kNoTransaction.
  virtual void BeginTransaction() = 0;
  virtual void CommitTransaction() = 0;
  virtual void RollbackTransaction() = 0;
  // As BeginTransaction, for work that is safe to repeat: the commit of
  // the outer transaction it opens need not wait for the disk. It stays
  // whole or undone, never torn, but a power loss may undo it until
  // SyncCommitted returns. Engines that always wait (a server) begin as
  // usual; so does an inner level.
  virtual void BeginUnsyncedTransaction() { BeginTransaction(); }
  // Returns once every transaction committed on this session is on the
  // disk. Raises when the engine cannot make sure of it.
  virtual void SyncCommitted() {}
};

// Opens sessions on connection strings.
class DatabaseDriver {
 public:
  virtual ~DatabaseDriver() = default;
  // The database the string names, ready for statements. Raises
  // kProviderNotFound for a provider it does not know and kEFail (with the
  // engine's text) when the database cannot be opened.
  virtual std::unique_ptr<DatabaseSession> Open(const std::string& connection_string) = 0;
};

// Forwarding wrappers, so a double overrides only the call it breaks.
class DatabaseSessionWrapper : public DatabaseSession {
 public:
  explicit DatabaseSessionWrapper(std::unique_ptr<DatabaseSession> target)
      : target_(std::move(target)) {}
  Recordset Execute(const std::string& sql, const std::vector<Variant>& parameters) override {
    return target_->Execute(sql, parameters);
  }
  void BeginTransaction() override { target_->BeginTransaction(); }
  void CommitTransaction() override { target_->CommitTransaction(); }
  void RollbackTransaction() override { target_->RollbackTransaction(); }
  void BeginUnsyncedTransaction() override { target_->BeginUnsyncedTransaction(); }
  void SyncCommitted() override { target_->SyncCommitted(); }

 private:
  std::unique_ptr<DatabaseSession> target_;
};

class DatabaseDriverWrapper : public DatabaseDriver {
 public:
  explicit DatabaseDriverWrapper(DatabaseDriver& target) : target_(target) {}
  std::unique_ptr<DatabaseSession> Open(const std::string& connection_string) override {
    return target_.Open(connection_string);
  }

 private:
  DatabaseDriver& target_;
};

// ADO's Connection: a connection string, Open and Close, SQL text run on it.
// Borrows the driver, which must outlive it.
class Connection {
 public:
  explicit Connection(DatabaseDriver& driver) : driver_(driver) {}
  // An open connection is closed; a transaction still open is rolled back.
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Kept exactly as given. Setting it while open raises kObjectOpen (3705).
  const std::string& ConnectionString() const { return connection_string_; }
  void SetConnectionString(const std::string& value);

  // 0 closed, 1 open. A released connection counts as open.
  int State() const { return session_ || released_ ? 1 : 0; }
  // Opens on ConnectionString(). Raises kObjectOpen when open already and
  // the driver's errors when the database cannot be opened (then it stays
  // closed).
  void Open();
  // Closes the connection and every record set it made. Raises
  // kClosedObject when closed, kInTransaction while a transaction is open
  // (ADO does not close then).
  void Close();
  // Gives the database up until the next statement, which opens it again on
  // the same string before it runs; the record sets already read stay
  // readable. A reopen that fails raises the driver's error and leaves the
  // connection closed (lost), for the caller's recovery. Nothing happens
  // when closed; raises kInTransaction while a transaction is open.
  void Release();
  bool Released() const { return released_; }

  // Runs SQL text (see DatabaseSession::Execute). Raises kClosedObject when
  // the connection is closed.
  Recordset Execute(const std::string& sql) { return Execute(sql, {}); }
  Recordset Execute(const std::string& sql, const std::vector<Variant>& parameters);

  // Returns the new nesting level (1 for the outer transaction).
  int BeginTrans();
  // As BeginTrans, its outer commit not waited for on the disk
  // (DatabaseSession::BeginUnsyncedTransaction).
  int BeginTransUnsynced();
  // Waits until every commit so far is on the disk
  // (DatabaseSession::SyncCommitted). Raises kClosedObject when closed.
  void SyncCommitted();
  void CommitTrans();
  void RollbackTrans();

 private:
  DatabaseSession& Session();

  DatabaseDriver& driver_;
  std::string connection_string_;
  std::unique_ptr<DatabaseSession> session_;
  std::shared_ptr<bool> open_flag_;
  int transaction_level_ = 0;
  bool released_ = false;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_DATABASE_H_

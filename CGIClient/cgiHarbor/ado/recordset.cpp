/*
 * Serves a table, read once into memory, through a movable cursor. order_ lists row indices in
 * their current order and position_ points into order_, so a sort rearranges indices while the
 * stored rows stay put. A field access finds its column by name, then goes from position_ through
 * order_ to the row. Open must come before the cursor and field operations, which raise on a
 * closed recordset; Close drops the rows and permits another Open.
 */
#include "ado/recordset.h"

#include <algorithm>
#include <map>
#include <new>
#include <numeric>

#include "ado/connection_string.h"
#include "ado/sort_criteria.h"
#include "ado/variant_order.h"
#include "com/com_error.h"

namespace ADO {
namespace {

constexpr const char16_t* kErrorSource = u"ADODB.Recordset";

[[noreturn]] void fail(HRESULT hr, const char16_t* description) { throw ComError(hr, kErrorSource, description); }

bool sameName(const std::u16string& a, const std::u16string& b) {
    // Only A to Z are folded, so other letters must match exactly.
    auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) {
               return fold(x) == fold(y);
           });
}

bool namesPersistenceProvider(const std::u16string& connection) {
    std::map<std::u16string, std::u16string> pairs;
    if (!parseConnectionString(connection, pairs))
        fail(E_INVALIDARG, u"The connection string is malformed.");
    // The parser folds keys but not values, hence the lower-case key here and the case-blind
    // comparison of the value.
    auto provider = pairs.find(u"provider");
    return provider != pairs.end() && sameName(provider->second, u"MSPersist");
}

}  // namespace

std::shared_ptr<Recordset> Recordset::create() {
    try {
        return std::make_shared<Recordset>();
    } catch (const std::bad_alloc&) {
        fail(E_OUTOFMEMORY, u"No recordset object can be made.");
    }
}

HRESULT Recordset::Open(const std::u16string& source, const std::u16string& activeConnection, int cursorType,
                        int lockType, int options) {
    if (open_)
        fail(ADO_E_OBJECT_OPEN, u"The recordset is already open.");
    // The flag is tested first, so the connection string is parsed only when adCmdFile is set; a
    // malformed one then raises E_INVALIDARG instead of this error.
    if (!(options & adCmdFile) || !namesPersistenceProvider(activeConnection))
        fail(ADO_E_PROVIDER_NOT_FOUND, u"Only recordsets persisted in a file can be opened.");
    // Reading can raise. open_ is set only after it, so a failed Open leaves the recordset closed
    // and Open can be called again.
    table_ = readPersistedTable(source);
    order_.resize(table_.rows.size());
    std::iota(order_.begin(), order_.end(), size_t{0});
    cursorType_ = cursorType;
    lockType_ = lockType;
    position_ = 0;
    open_ = true;
    return S_OK;
}

void Recordset::Close() {
    requireOpen();
    open_ = false;
    table_ = {};
    order_.clear();
    position_ = 0;
}

void Recordset::requireOpen() const {
    if (!open_)
        fail(ADO_E_OBJECT_CLOSED, u"The operation is not allowed while the recordset is closed.");
}

bool Recordset::EndOfFile() const {
    requireOpen();
    // With no rows both ends are true at once, even though position_ is 0.
    return order_.empty() || position_ >= static_cast<long>(order_.size());
}

bool Recordset::BeginningOfFile() const {
    requireOpen();
    return order_.empty() || position_ < 0;
}

void Recordset::MoveFirst() {
    requireOpen();
    position_ = 0;
}

void Recordset::MoveNext() { Move(1, Variant::missing()); }

void Recordset::Move(int32_t count, const Variant& start) {
    requireOpen();
    if (start != Variant::missing())
        fail(ADO_E_FEATURE_NOT_AVAILABLE, u"Moves start from the current row only.");
    if (count < 0 && cursorType_ == adOpenForwardOnly)
        fail(ADO_E_FEATURE_NOT_AVAILABLE, u"A forward-only recordset cannot move back.");
    // A count of 0 needs a real current row, while a positive one is stopped only by EOF: from -1,
    // before the first row, MoveNext reaches row 0.
    if ((count >= 0 && EndOfFile()) || (count <= 0 && BeginningOfFile()))
        fail(ADO_E_NO_CURRENT_RECORD, u"The move needs a current row: BOF or EOF is true.");
    long size = static_cast<long>(order_.size());
    // An overshoot stops one step beyond the rows: with 5 rows and position 3, a count of 10 gives
    // 5 and a count of -10 gives -1.
    position_ = std::clamp(position_ + static_cast<long>(count), -1L, size);
}

int32_t Recordset::RecordCount() const {
    requireOpen();
    return static_cast<int32_t>(order_.size());
}

void Recordset::PutSort(const std::u16string& criteria) {
    requireOpen();
    std::vector<SortKey> keys;
    if (!parseSortCriteria(criteria, keys))
        fail(E_INVALIDARG, u"The sort criteria are malformed.");
    std::vector<std::pair<size_t, bool>> columns;
    // Names are resolved before order_ changes, so an unknown field raises with the old order and
    // position intact.
    for (const SortKey& key : keys)
        columns.emplace_back(columnOf(key.field), key.descending);
    // Each sort starts from the stored order, so an earlier sort has no influence on ties; with no
    // keys this order is the result.
    std::iota(order_.begin(), order_.end(), size_t{0});
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
        for (const auto& [column, descending] : columns) {
            int order = compareVariants(table_.rows[a][column], table_.rows[b][column]);
            // The comparison is flipped rather than the finished list reversed, so equal rows keep
            // their stored order when descending too.
            if (order != 0)
                return descending ? order > 0 : order < 0;
        }
        return false;
    });
    position_ = 0;
}

size_t Recordset::columnOf(const std::u16string& name) const {
    for (size_t c = 0; c < table_.columns.size(); ++c)
        if (sameName(table_.columns[c], name))
            return c;
    fail(ADO_E_ITEM_NOT_FOUND, u"No field of that name is in the recordset.");
}

size_t Recordset::currentRow() const {
    // Keeps the two positions outside the rows, -1 and order_.size(), from being used as an index.
    if (EndOfFile() || BeginningOfFile())
        fail(ADO_E_NO_CURRENT_RECORD, u"The field needs a current row: BOF or EOF is true.");
    return order_[static_cast<size_t>(position_)];
}

Variant Recordset::GetFieldValue(const std::u16string& name) const {
    requireOpen();
    size_t column = columnOf(name);
    return table_.rows[currentRow()][column];
}

void Recordset::PutFieldValue(const std::u16string& name, const Variant& value) {
    requireOpen();
    if (lockType_ == adLockReadOnly)
        fail(ADO_E_FEATURE_NOT_AVAILABLE, u"The recordset is read-only.");
    size_t column = columnOf(name);
    // The order is not recomputed: a row whose sort column changes keeps its place until the next
    // PutSort.
    table_.rows[currentRow()][column] = value;
}

}  // namespace ADO

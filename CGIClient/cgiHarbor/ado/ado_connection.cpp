/*
 * Closes the held connection and drops it even after a ComError, so a second call finds nothing to
 * close.
 */
#include "ado/ado_connection.h"

#include "com/co_initialize.h"
#include "com/com_error.h"
#include "com/com_initiator.h"

namespace ADOHelper {

void CADOConnection::Close() {
    UTIL::CComInitiator com(COINIT_APARTMENTTHREADED, false);
    if (connection_) {
        try {
            connection_->Close();
        } catch (const ComError&) {
        }
    }
    connection_.reset();
}

}  // namespace ADOHelper

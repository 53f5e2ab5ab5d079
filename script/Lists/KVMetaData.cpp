/*
 * Stamps a list with the local time, whose fraction Boost omits when zero.
 */
#include "script/Lists/KVMetaData.h"

#include <boost/date_time/posix_time/posix_time.hpp>

void KVMetaData::AddTimestamp() {
    const boost::posix_time::ptime now = boost::posix_time::microsec_clock::local_time();
    push_back(boost::posix_time::to_simple_string(now) + '\n');
}

pragma Singleton
import TAVIROLib 1.0

// The signed-in account, one object for every screen: the account file is
// read when the frame starts and after signing in, and every change made
// through it is written straight back, so no screen holds a stale copy that
// a later save would write over another screen's change.
UserManager {}

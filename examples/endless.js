// Never ends on its own: the time-out terminates it (try --timeout 200).
for (;;) {}

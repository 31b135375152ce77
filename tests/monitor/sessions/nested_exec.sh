# RUNLYR.COM below the monitor runs TERM.COM 4 inside the exec of TERM.COM 9, before
# passing that exec on: two execs pending at once, and neither is lost.

# EXECLAYR.COM opens and closes each program file at its exec, from the parent's process:
# every exec that ran is counted, the failed one of CALLS.COM is not.

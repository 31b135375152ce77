# Two layers below the monitor end READER.COM inside a read, one through INT 21h and so
# through the monitor, one straight to DOS as DOS itself does at Ctrl-C or an Abort. The
# read adds no record; everything before it is written out, later calls are logged, /S,
# /F and /U find the monitor and a second install is refused.

; data.asm: the resident monitor's data, all of it in one block: the tables that the
; hooks, the logging and the record buffer read, and the variables they keep. The
; larger spaces (the records being built, the buffer, the own stack) follow the resident
; code in vekmon.asm.

; ---------------------------------------------------------------------------------------
; The calls.

; logged_calls: every INT 21h function that takes the monitor's slow path even when
; nothing is pending, each with the layout of the records it writes (LAYOUT_*, as
; record_size reads it) and the routine that makes and logs the call. The hook's fast
; path, the dispatch and record_size all read this one table. The functions without a
; routine are handled before the table: the program ends, which write out, the exec,
; which is passed on with its record waiting for the next call, and the monitor's own
; function. Function 6Ch, which writes records of codes 3Ch and 3Dh, is left out (the
; table made a row shorter) on DOS versions before 4.0, which lack it; 71h (of which
; only 716Ch, the same open with a long name, is logged) stays on every version, since
; a long-name driver can answer it on any DOS.
LOGGED_CODE     equ 0
LOGGED_LAYOUT   equ 1
LOGGED_ROUTINE  equ 3
LOGGED_ROW      equ 5
%macro logged 3                         ; function, layout, routine
        db %1
        dw %2, %3
%endmacro
NO_ROUTINE      equ 0
logged_calls:
        logged REC_FCB_OPEN, LAYOUT_FCB, log_fcb_call
        logged REC_FCB_CLOSE, LAYOUT_FCB, log_fcb_call
        logged REC_FCB_SEQUENTIAL_READ, LAYOUT_FCB, log_fcb_call
        logged REC_FCB_SEQUENTIAL_WRITE, LAYOUT_FCB, log_fcb_call
        logged REC_FCB_RANDOM_READ, LAYOUT_FCB, log_fcb_call
        logged REC_FCB_RANDOM_WRITE, LAYOUT_FCB, log_fcb_call
        logged REC_FCB_BLOCK_READ, LAYOUT_FCB, log_fcb_call
        logged REC_FCB_BLOCK_WRITE, LAYOUT_FCB, log_fcb_call
        logged REC_HANDLE_CREATE, LAYOUT_OPEN, log_open_call
        logged REC_HANDLE_OPEN, LAYOUT_OPEN, log_open_call
        logged REC_HANDLE_CLOSE, LAYOUT_TRANSFER, log_transfer_call
        logged REC_HANDLE_READ, LAYOUT_TRANSFER, log_transfer_call
        logged REC_HANDLE_WRITE, LAYOUT_TRANSFER, log_transfer_call
        logged REC_DUPLICATE_HANDLE, LAYOUT_DUP, log_dup_call
        logged REC_FORCE_DUPLICATE, LAYOUT_DUP, log_dup_call
        logged REC_CREATE_TEMPORARY, LAYOUT_OPEN, log_open_call
        logged REC_CREATE_NEW, LAYOUT_OPEN, log_open_call
        logged REC_EXECUTE_PROGRAM, LAYOUT_EXEC, NO_ROUTINE
        logged DOS_TERMINATE, LAYOUT_NONE, NO_ROUTINE
        logged DOS_KEEP, LAYOUT_NONE, NO_ROUTINE
        logged DOS_EXIT, LAYOUT_NONE, NO_ROUTINE
        logged MONITOR_FUNCTION, LAYOUT_NONE, NO_ROUTINE
        logged DOS_LONG_NAME, LAYOUT_NONE, log_long_name_call
extended_open_row:                      ; last: DOS before 4.0 has no 6Ch
        logged DOS_EXTENDED_OPEN, LAYOUT_NONE, log_extended_open_call
logged_calls_end:
%if logged_calls_end - extended_open_row != LOGGED_ROW
%error "the row of function 6Ch must be the table's last"
%endif
; Where the table ends: before its last row on DOS before 4.0, set at install.
logged_end      dw logged_calls_end

; Each hooked interrupt: its number, the hook, where the previous handler is kept.
HOOKED_ENTRY    equ 5
hooked_vectors:
        db INT_DOS
        dw int21_hook, old_int21
        db INT_TERMINATE
        dw int20_hook, old_int20
        db INT_KEEP_RESIDENT
        dw int27_hook, old_int27
        db INT_BIOS_DISK
        dw int13_hook, old_int13
        db INT_DOS_IDLE
        dw int28_hook, old_int28
HOOKED_COUNT    equ ($ - hooked_vectors) / HOOKED_ENTRY

; ---------------------------------------------------------------------------------------
; The hooks.

own_segment     dw 0
old_int21       dd 0
old_int20       dd 0
old_int27       dd 0
old_int13       dd 0
old_int28       dd 0
caller_int23    dd 0                    ; INT 23h as it was before the call in hand
chain_target    dd 0                    ; the previous handler of the entry taken
indos_flag      dd 0                    ; InDOS; the critical-error flag is the byte before

busy            db 0                    ; a call is being handled: nested calls pass;
                                        ; set and tested with interrupts off only
attention       db 0
entry_kind      db 0
counting        db 0                    ; the BIOS disk hook counts for the current call
own_traffic     db 0                    ; the monitor's own DOS calls: never counted
in_ctrl_c       db 0                    ; the caller's INT 23h handler runs, called from
                                        ; ctrl_c_hook; break_ss:break_sp its INT frame
break_ss        dw 0
break_sp        dw 0
break_ax        dw 0
break_flags     dw 0

; The BIOS disk work of the call in progress: the counters of its record.
disk_requests   dw 0                    ; I/O: read and write requests
disk_moves      dw 0                    ; PIO: requests that moved sectors
disk_sectors    dw 0                    ; P-sec: sectors moved
DISK_COUNTER_WORDS equ ($ - disk_requests) / 2

caller_ss       dw 0
caller_sp       dw 0
own_sp          dw 0
call_psp        dw 0                    ; the caller's current PSP
dos_flags       dw 0                    ; the caller's flags with the trap flag clear
guarded_psp     dw 0                    ; the PSP whose terminate address leads here
guarded_exit    dd 0                    ; its own terminate address

; The caller's registers, and those DOS returned: two sets in the same order.
c_ax    dw 0
c_bx    dw 0
c_cx    dw 0
c_dx    dw 0
c_si    dw 0
c_di    dw 0
c_bp    dw 0
c_ds    dw 0
c_es    dw 0
c_flags dw 0
REGISTER_WORDS  equ ($ - c_ax) / 2
r_ax    dw 0
r_bx    dw 0
r_cx    dw 0
r_dx    dw 0
r_si    dw 0
r_di    dw 0
r_bp    dw 0
r_ds    dw 0
r_es    dw 0
r_flags dw 0

; ---------------------------------------------------------------------------------------
; The logging.

fcb_offset      dw 0                    ; the FCB of the call, past an extension

; The pending exec's own variables lie with its record after the resident code
; (exec_state), so that a second exec can put them aside as one block.
exec_disk_counters times DISK_COUNTER_WORDS dw 0 ; kept aside during a call inside it
saved_dta       dd 0                    ; the caller's, during the monitor's own work

; ---------------------------------------------------------------------------------------
; The record buffer and its writing out.

buffer_used     dw 0                    ; bytes in the buffer
records_held    dw 0                    ; records in the buffer
last_transfer   dw NO_RECORD            ; the last record, when a read or write may join it
records_written dd 0
records_lost    dd 0
log_start       dd 0                    ; where this write-out began in the log
write_records   dw 0                    ; the whole records that this write-out writes

; The monitor's own work: what it changes and gives back.
saved_psp       dw 0
saved_stack     dd 0                    ; the interrupted PSP's own, during the own work
saved_break     db 0
own_work_sp     dw 0                    ; where the own work's routine was called
saved_int23     dd 0
saved_int24     dd 0
critical_answers db 0                   ; ANSWERED_* of the own work in progress
critical_retries db 0

; The DOS parameter list that function 5D0Ah takes the extended error from.
error_list:
error_ax        dw 0
error_bx        dw 0
error_cx        dw 0
error_dx        dw 0
error_si        dw 0
error_di        dw 0
error_ds        dw 0
error_es        dw 0
                dw 0, 0                 ; reserved, computer
error_psp       dw 0

; The stand-in PSP that the monitor's own work runs under. It owns no memory, its
; parent is the interrupted program and its terminate address leads to
; recover_own_work: when DOS ends it (an Abort where neither Fail nor Ignore was
; allowed), DOS closes its handles (the log), frees nothing and goes back to the
; interrupted program, through the monitor. The fields set for each own work are
; filled in by begin_own_work.
        align 16
stand_in_psp:
        dw INT20_OPCODE                 ; INT 20h, as DOS starts every PSP
        times PSP_TERMINATE_ADDRESS - ($ - stand_in_psp) db 0
        dd 0                            ; terminate address: recover_own_work
        dd 0                            ; INT 23h: the interrupted program's
        dd 0                            ; INT 24h: the interrupted program's
        dw 0                            ; parent: the interrupted program
        times JFT_SIZE db NO_HANDLE     ; no file open
        dw 0                            ; environment: none
        dd 0                            ; saved stack, DOS's own
        dw JFT_SIZE                     ; the handle table: the one above
        dw PSP_HANDLES, 0
        dd 0FFFFFFFFh                   ; previous PSP: none
STAND_IN_SIZE   equ $ - stand_in_psp
STAND_IN_PARAGRAPHS equ (stand_in_psp - $$ + 100h) / 16
%if PSP_HANDLES != PSP_PARENT + 2 || PSP_ENVIRONMENT != PSP_HANDLES + JFT_SIZE || PSP_HANDLE_TABLE != PSP_HANDLE_COUNT + 2
%error "the stand-in PSP's fields are out of place"
%endif
; Where DOS goes back to the interrupted program when it ends the stand-in: the
; interrupted program's saved stack points here for the time of the own work, since DOS
; writes the terminate address into a return frame there and pops registers from it.
abort_frame     times ABORT_FRAME_SIZE db 0
abort_frame_end:

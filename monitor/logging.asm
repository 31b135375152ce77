; logging.asm: the records of the logged calls, one routine per layout, and the exec,
; whose record waits for the next DOS call.

; ---------------------------------------------------------------------------------------
; The logging routines: each makes the caller's call, and for a call that succeeded
; appends its record. Entered with call_psp set; change every register but segments.

; log_transfer_call: 3Eh, 3Fh, 40h. R-sec is CX rounded up to sectors, 0 for a close.
log_transfer_call:
        xor dx, dx
        cmp byte [c_ax + 1], REC_HANDLE_CLOSE
        je .call
        mov ax, [c_cx]
        call bytes_to_sectors
        mov dx, ax
.call:
        push dx
        call call_dos_counted
        pop dx
        test word [r_flags], FLAG_CARRY
        jnz .failed
        mov al, [c_ax + 1]
        call begin_record
        mov al, [c_bx]
        stosb
        call finish_counted_record
.failed:
        ret

; log_open_call: 3Ch, 3Dh, 5Ah, 5Bh; the name at DS:DX, which for 5Ah DOS completed.
log_open_call:
        call call_dos_counted
        test word [r_flags], FLAG_CARRY
        jnz .failed
        mov al, [c_ax + 1]
        mov si, [c_dx]
        jmp store_open_record
.failed:
        ret

; log_extended_open_call: 6Ch, recorded as the open or the create it amounted to.
log_extended_open_call:
        call call_dos_counted
store_extended_open:
        test word [r_flags], FLAG_CARRY
        jnz .failed
        mov al, REC_HANDLE_OPEN
        cmp word [r_cx], ACTION_OPENED
        je .opened
        mov al, REC_HANDLE_CREATE
.opened:
        mov si, [c_si]
        jmp store_open_record
.failed:
        ret

; log_long_name_call: 71h, of which only 716Ch (the extended open with a long name) is
; logged, as 6Ch is. It was answered when carry comes back clear and AX is not 7100h: a
; DOS without the long-name calls returns the call with AL 0 and the flags as they
; were, so carry is set before the call is passed on.
log_long_name_call:
        cmp byte [c_ax], DOS_EXTENDED_OPEN
        jne call_old_dos                ; the other long-name calls: not logged
        or word [c_flags], FLAG_CARRY
        call call_dos_counted
        cmp word [r_ax], LONG_NAME_UNSUPPORTED
        jne store_extended_open
        ret

; store_open_record: AL = code, SI = the name's offset in the caller's DS.
store_open_record:
        call begin_record
        mov al, [r_ax]
        stosb
        call copy_caller_name
        jmp append_built_record

; finish_counted_record: DX = R-sec, DI after the record's name or handle. Ends the
; record with the call's counters and a Count of one call, and appends it.
finish_counted_record:
        call store_counters
        mov ax, SINGLE_CALL
        stosw
        jmp append_built_record

; begin_record: AL = code. Starts the record with its code and the caller's PSP; DI is
; left after them.
begin_record:
        mov di, record
        stosb
        mov ax, [call_psp]
        stosw
        ret

; log_dup_call: 45h, 46h; the new handle is AX from DOS for 45h, CX for 46h.
log_dup_call:
        call call_dos_counted
        test word [r_flags], FLAG_CARRY
        jnz .failed
        mov al, [c_ax + 1]
        call begin_record
        mov ax, [c_bx]
        stosw
        mov ax, [r_ax]
        cmp byte [c_ax + 1], REC_DUPLICATE_HANDLE
        je .new
        mov ax, [c_cx]
.new:
        stosw
        call append_built_record
.failed:
        ret

; log_fcb_call: the eight FCB functions. R-sec: record size times the records asked
; (CX for a block transfer, one otherwise, none for an open or close) in sectors; a
; record size of 0 is the 128 bytes that DOS uses then.
log_fcb_call:
        push ds
        mov ds, [c_ds]
        mov si, [cs:c_dx]
        cmp byte [si], FCB_EXTENDED_FLAG
        jne .plain
        add si, FCB_EXTENSION_SIZE
.plain:
        mov bx, [si + FCB_RECORD_SIZE]
        pop ds
        or bx, bx
        jnz .sized
        mov bx, FCB_DEFAULT_RECORD_SIZE
.sized:
        mov [fcb_offset], si
        mov cl, [c_ax + 1]
        xor ax, ax
        xor dx, dx
        cmp cl, REC_FCB_CLOSE
        jbe .counted                    ; open and close ask for no data
        mov ax, 1                       ; one record for the other reads and writes
        cmp cl, REC_FCB_BLOCK_READ
        jb .one
        mov ax, [c_cx]
.one:
        mul bx
        call long_bytes_to_sectors
.counted:
        push ax
        call call_dos_counted
        pop dx
        mov al, [r_ax]
        cmp al, FCB_DONE
        je .done
        cmp byte [c_ax + 1], REC_FCB_CLOSE
        jbe .failed
        cmp al, FCB_PARTIAL
        jne .failed
.done:
        mov di, record
        mov al, [c_ax + 1]
        stosb
        push dx
        call store_fcb_name
        pop dx
        call finish_counted_record
.failed:
        ret

; store_fcb_name: the FCB's drive and name as "C:NAME.EXT", zero-terminated. The name
; part and the extension each end at their first 00h (DOS reads no further) and lose
; their blanks; no dot when the extension is left empty. A drive byte of 1 to 26 gives
; its letter, 0 the current drive's, any other value no drive. So no 00h is ever
; inside the name, which would end it early for the analyzer.
; Takes: fcb_offset in the caller's DS, DI. Returns: DI past the zero. Changes: AX, CX, SI.
store_fcb_name:
        push ds
        mov ds, [c_ds]
        mov si, [cs:fcb_offset]
        mov al, [si + FCB_DRIVE]
        or al, al
        jnz .drive
        mov ah, DOS_GET_DRIVE
        dos
        inc al
.drive:
        cmp al, DRIVE_LETTERS
        ja .name
        add al, 'A' - 1
        stosb
        mov al, ':'
        stosb
.name:
        push si
        add si, FCB_NAME
        mov cx, FCB_NAME_SIZE
        call copy_fcb_part
        pop si
        add si, FCB_EXT
        mov cx, FCB_EXT_SIZE
        mov al, '.'
        stosb
        mov ax, di
        call copy_fcb_part
        cmp di, ax
        jne .end
        dec di                          ; an empty extension: no dot
.end:
        xor al, al
        stosb
        pop ds
        ret

; copy_fcb_part: copies the CX bytes of an FCB name field at DS:SI to ES:DI, up to its
; first 00h, leaving out blanks. Returns: DI past the copy. Changes: CX, SI, flags.
copy_fcb_part:
        push ax
.byte:
        lodsb
        or al, al
        jz .end
        cmp al, ' '
        je .next
        stosb
.next:
        loop .byte
.end:
        pop ax
        ret

; copy_caller_name: copies the zero-terminated name at SI in the caller's DS to DI, at
; most NAME_MAX characters, and zero-terminates it.
; Returns: DI past the zero. Changes: AL, CX, SI, flags.
copy_caller_name:
        push ds
        mov ds, [c_ds]
        mov cx, NAME_MAX
.byte:
        lodsb
        or al, al
        jz .end
        stosb
        loop .byte
.end:
        xor al, al
        stosb
        pop ds
        ret

; store_counters: I/O, R-sec (DX), PIO and P-sec at DI.
; Returns: DI past them. Changes: AX.
store_counters:
        mov ax, [disk_requests]
        stosw
        mov ax, dx
        stosw
        mov ax, [disk_moves]
        stosw
        mov ax, [disk_sectors]
        stosw
        ret

; bytes_to_sectors: AX bytes rounded up to whole sectors.
; Returns: AX. Changes: DX, flags.
bytes_to_sectors:
        xor dx, dx
        ; fall through
; long_bytes_to_sectors: DX:AX bytes rounded up to whole sectors, kept to 16 bits.
; Returns: AX. Changes: CX, DX, flags.
long_bytes_to_sectors:
        add ax, SECTOR_SIZE - 1
        adc dx, 0
        mov cl, SECTOR_SHIFT
        shr ax, cl
        mov cl, 16 - SECTOR_SHIFT
        shl dx, cl
        or ax, dx
        ret

; ---------------------------------------------------------------------------------------
; The exec: the record is made at the call, with R-sec from the program file's size, and
; waits for the new program's first DOS call. Until then, a call of another process
; shows the child runs, and the record is appended. A call of the same process comes
; either from inside the exec (a layer below the monitor, or a critical-error handler,
; at work while DOS loads the program), which leaves the exec pending, or from the
; caller after the exec came back to it, which shows the exec failed: the record is
; dropped. A call counts as inside the exec while the critical-error flag is set, or
; when it is made on the exec's stack below its INT frame and that frame is still
; there, return address unchanged.

; begin_exec: the pending record of the caller's load-and-execute; counting starts.
; Changes: every register but segments.
begin_exec:
        test byte [attention], EXEC_PENDING
        jz .first
        call put_exec_aside
.first:
        call get_psp
        mov [exec_psp], bx
        mov ax, [caller_ss]
        mov [exec_ss], ax
        mov bx, [caller_sp]
        mov [exec_sp], bx
        push es
        mov es, ax
        mov ax, [es:bx]
        mov [exec_return], ax
        mov ax, [es:bx + 2]
        mov [exec_return + 2], ax
        pop es
        mov bx, size_program_file
        call own_work
        ; a critical error answered Ignore, Fail or Abort leaves no size to trust
        test byte [critical_answers], ANSWERED_IGNORE | ANSWERED_FAIL | ANSWERED_ABORT
        jz .sized
        xor ax, ax
        mov [own_dta + DTA_FILE_SIZE], ax
        mov [own_dta + DTA_FILE_SIZE + 2], ax
.sized:
        mov ax, [own_dta + DTA_FILE_SIZE]
        mov dx, [own_dta + DTA_FILE_SIZE + 2]
        call long_bytes_to_sectors
        mov [exec_sectors], ax
        mov di, exec_record
        mov al, REC_EXECUTE_PROGRAM
        stosb
        mov ax, [exec_psp]
        stosw
        xor al, al
        stosb
        add di, COUNTERS_SIZE           ; filled when the record is completed
        mov si, [c_dx]
        call copy_caller_name
        sub di, exec_record
        mov [exec_size], di
        call reset_disk_counters
        mov byte [counting], 1
        or byte [attention], EXEC_PENDING
        ret

; size_program_file: the own work of begin_exec: the find-first of the program file at
; the caller's DS:DX into own_dta; its size there, 0 when there is none.
; Changes: AX, CX, DX, flags.
size_program_file:
        mov dx, own_dta
        mov ah, DOS_SET_DTA
        dos
        xor ax, ax
        mov [own_dta + DTA_FILE_SIZE], ax
        mov [own_dta + DTA_FILE_SIZE + 2], ax
        push ds
        mov dx, [c_dx]
        mov ds, [c_ds]
        mov cx, FIND_ATTRIBUTES
        mov ah, DOS_FIND_FIRST
        dos
        pop ds
        jnc .found
        xor ax, ax
        mov [own_dta + DTA_FILE_SIZE], ax
        mov [own_dta + DTA_FILE_SIZE + 2], ax
.found:
        ret

; complete_exec: at a DOS call while an exec is pending, appends its record if the call
; comes from the child, leaves it pending if the call comes from inside the exec or from
; a process that is not the child, drops it if the exec's caller calls from outside the
; exec (the exec came back to it: it failed). The child is the process whose terminate
; address is the exec's return address, which DOS copies there from the exec's INT
; frame, and whose parent is the exec's caller; a resident program that the same
; caller loaded from the same place (a scanner at work under its own PSP) passes both
; tests, but calls from inside the exec, deeper on the exec's stack. The current PSP's
; terminate address is guarded by now: its own is guarded_exit.
; Changes: every register but segments.
complete_exec:
        test byte [attention], EXEC_PENDING
        jz .none
        call get_psp
        cmp bx, [exec_psp]
        jne .other
        call inside_exec
        jc .none
        call end_exec
        ret
.other:
        push bx
        call inside_exec
        pop bx
        jc .none
        push es
        mov es, bx
        mov ax, [es:PSP_PARENT]
        pop es
        cmp ax, [exec_psp]
        jne .none
        mov ax, [guarded_exit]
        cmp ax, [exec_return]
        jne .none
        mov ax, [guarded_exit + 2]
        cmp ax, [exec_return + 2]
        jne .none
        mov di, exec_record + EXEC_COUNTERS
        mov dx, [exec_sectors]
        call store_counters
        mov si, exec_record
        mov cx, [exec_size]
        call append_record
        call end_exec
.none:
        ret

; end_exec: no exec pending any more; its counting stops. An exec put aside is pending
; again, with its disk counters, counting. Changes: nothing else.
end_exec:
        and byte [attention], ~EXEC_PENDING
        mov byte [counting], 0
        test byte [attention], OUTER_EXEC_PENDING
        jz .done
        push cx
        push si
        push di
        mov si, outer_exec
        mov di, exec_state
        mov cx, EXEC_STATE_SIZE
        rep movsb
        mov si, exec_counters_aside
        mov di, disk_requests
        mov cx, DISK_COUNTER_WORDS
        rep movsw
        pop di
        pop si
        pop cx
        and byte [attention], ~OUTER_EXEC_PENDING
        or byte [attention], EXEC_PENDING
        mov byte [counting], 1
.done:
        ret

; put_exec_aside: at an exec made while another is pending (a resident program's own,
; made inside it), the pending one waits in outer_exec, with its disk counters, until
; the new one is completed or dropped. Two wait at most: the record of an older one
; is lost. Changes: CX, SI, DI, flags.
put_exec_aside:
        test byte [attention], OUTER_EXEC_PENDING
        jz .room
        add word [records_lost], 1
        adc word [records_lost + 2], 0
.room:
        mov si, disk_requests
        mov di, exec_counters_aside
        mov cx, DISK_COUNTER_WORDS
        rep movsw
        mov si, exec_state
        mov di, outer_exec
        mov cx, EXEC_STATE_SIZE
        rep movsb
        or byte [attention], OUTER_EXEC_PENDING
        ret

; inside_exec: whether the call being handled comes from inside the pending exec. Returns: carry set when it does. Changes: AX, BX, flags.
inside_exec:
        push es
        les bx, [indos_flag]
        cmp byte [es:bx - 1], 0         ; the critical-error flag
        jne .inside
        mov ax, [caller_ss]
        cmp ax, [exec_ss]
        jne .outside
        mov bx, [caller_sp]
        cmp bx, [exec_sp]
        jae .outside
        mov es, ax
        mov bx, [exec_sp]
        mov ax, [es:bx]
        cmp ax, [exec_return]
        jne .outside
        mov ax, [es:bx + 2]
        cmp ax, [exec_return + 2]
        jne .outside
.inside:
        pop es
        stc
        ret
.outside:
        pop es
        clc
        ret

; pause_exec_counting, resume_exec_counting: keep the pending exec's disk counters aside
; while a call made inside it counts its own. Change: nothing else.
pause_exec_counting:
        push si
        push di
        mov si, disk_requests
        mov di, exec_disk_counters
        jmp copy_disk_counters
resume_exec_counting:
        push si
        push di
        mov si, exec_disk_counters
        mov di, disk_requests
        mov byte [counting], 1
copy_disk_counters:
        push cx
        mov cx, DISK_COUNTER_WORDS
        rep movsw
        pop cx
        pop di
        pop si
        ret


; append_built_record: appends the record built at `record`, DI its end.
append_built_record:
        mov cx, di
        mov si, record
        sub cx, si
        jmp append_record
